// The plug-in's one export: the PV settings page of the dual-sensor temperature transmitters.

#include "ZV718ConfigTemplate.h"
#include "CVrZV718Temperature.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new CVrZV718Temperature(parent);
    page->Create(ZV718ConfigTemplate(), parent);
    pages->Add(page);
    return pages;
}
