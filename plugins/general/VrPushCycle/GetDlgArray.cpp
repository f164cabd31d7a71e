// The plug-in's one export: the burst mode page.

#include "PushCycleTemplate.h"
#include "VrPushCycle.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrPushCycle(parent);
    page->Create(PushCycleTemplate(), parent);
    pages->Add(page);
    return pages;
}
