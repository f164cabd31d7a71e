// The plug-in's one export: the flow settings layout.

#include "VrFlowPanelDlg.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrFlowPanelDlg(parent);
    page->Create(FlowPanelTemplate(), parent);
    pages->Add(page);
    return pages;
}
