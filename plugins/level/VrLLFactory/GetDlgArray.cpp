// The plug-in's one export: the level factory tool page.

#include "CLLFactoryDlg.h"
#include "FactoryTemplate.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new CLLFactoryDlg(parent);
    page->Create(FactoryTemplate(), parent);
    pages->Add(page);
    return pages;
}
