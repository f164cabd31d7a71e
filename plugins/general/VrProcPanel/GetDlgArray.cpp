// The plug-in's one export: the process-variable layout.

#include "VrProVarDlg.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrProVarDlg(parent);
    page->Create(ProVarTemplate(), parent);
    pages->Add(page);
    return pages;
}
