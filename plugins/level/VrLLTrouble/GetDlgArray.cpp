// The plug-in's one export: the level troubleshooting page.

#include "CLLTrouble.h"
#include "TroubleTemplate.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new CLLTrouble(parent);
    page->Create(TroubleTemplate(), parent);
    pages->Add(page);
    return pages;
}
