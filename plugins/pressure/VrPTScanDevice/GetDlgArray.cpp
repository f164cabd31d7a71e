// The plug-in's one export: the cyclic scan page.

#include "ScanDeviceTemplate.h"
#include "VrDlgScanDevice.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgScanDevice(parent);
    page->Create(ScanDeviceTemplate(), parent);
    pages->Add(page);
    return pages;
}
