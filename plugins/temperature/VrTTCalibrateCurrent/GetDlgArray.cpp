// The plug-in's one export: the loop-current trim page.

#include "CalibrateCurrentTemplate.h"
#include "VrDlgCalibrateCurren.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgCalibrateCurren(parent);
    page->Create(CalibrateCurrentTemplate(), parent);
    pages->Add(page);
    return pages;
}
