// The plug-in's one export: the level alarm view.

#include "AlarmViewTemplate.h"
#include "CLLAlarmDlg.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new CLLAlarmDlg(parent);
    page->Create(AlarmViewTemplate(), parent);
    pages->Add(page);
    return pages;
}
