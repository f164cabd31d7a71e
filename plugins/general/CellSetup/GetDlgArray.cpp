// The plug-in's one export: the pressure-sensor settings page.

#include "CDlgCellSetup.h"
#include "CellSetupTemplate.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new CDlgCellSetup(parent);
    page->Create(CellSetupTemplate(), parent);
    pages->Add(page);
    return pages;
}
