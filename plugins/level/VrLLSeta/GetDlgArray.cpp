// The plug-in's one export: the level setup page.

#include "CLLSetA.h"
#include "SetupTemplate.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new CLLSetA(parent);
    page->Create(SetupTemplate(), parent);
    pages->Add(page);
    return pages;
}
