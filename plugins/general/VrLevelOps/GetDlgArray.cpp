// The plug-in's one export: the level meter's special commands page.

#include "LevelOpsTemplate.h"
#include "VrDlgSpecialCommand.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgSpecialCommand(parent);
    page->Create(LevelOpsTemplate(), parent);
    pages->Add(page);
    return pages;
}
