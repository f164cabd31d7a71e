// The plug-in's one export: the level alarm settings page.

#include "AlarmSetTemplate.h"
#include "CLLAlarmSet.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new CLLAlarmSet(parent);
    page->Create(AlarmSetTemplate(), parent);
    pages->Add(page);
    return pages;
}
