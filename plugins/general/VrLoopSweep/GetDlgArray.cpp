// The plug-in's one export: the PV sweep.

#include "SweepTemplate.h"
#include "VrDlgScanDeviceAll.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgScanDeviceAll(parent);
    page->Create(SweepTemplate(), parent);
    pages->Add(page);
    return pages;
}
