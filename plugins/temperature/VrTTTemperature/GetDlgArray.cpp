// The plug-in's one export: the PV settings page of the earliest temperature transmitters.

#include "TTConfigTemplate.h"
#include "VrDlgConfigure.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgConfigure(parent);
    page->Create(TTConfigTemplate(), parent);
    pages->Add(page);
    return pages;
}
