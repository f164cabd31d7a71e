// The plug-in's one export: the LCD window settings page.

#include "CVrDlgShowWinItem.h"
#include "ShowWinItemTemplate.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new CVrDlgShowWinItem(parent);
    page->Create(ShowWinItemTemplate(), parent);
    pages->Add(page);
    return pages;
}
