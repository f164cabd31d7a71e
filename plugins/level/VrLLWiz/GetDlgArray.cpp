// The plug-in's one export: the level wizard page.

#include "host/CLLWizs.h"
#include "host/HostTemplate.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new CLLWizs(LevelWizards(), parent);
    page->Create(HostTemplate(), parent);
    pages->Add(page);
    return pages;
}
