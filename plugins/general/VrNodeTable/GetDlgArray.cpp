// The plug-in's one export: the device list.

#include "VrDlgDevList.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgDevList(parent);
    page->Create(DevListTemplate(), parent);
    pages->Add(page);
    return pages;
}
