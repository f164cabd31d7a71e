// The plug-in's one export: the wireless network page.

#include "CVrMeshNetSetDlg.h"
#include "MeshNetTemplate.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new CVrMeshNetSetDlg(parent);
    page->Create(MeshNetTemplate(), parent);
    pages->Add(page);
    return pages;
}
