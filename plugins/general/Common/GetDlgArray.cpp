// The plug-in's one export: the identity page.

#include "BasicInfoTemplate.h"
#include "VrDlgBasicInfo.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgBasicInfo(parent);
    page->Create(BasicInfoTemplate(), parent);
    pages->Add(page);
    return pages;
}
