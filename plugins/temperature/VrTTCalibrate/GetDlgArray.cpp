// The plug-in's one export: the multi-device temperature calibration page.

#include "CalibrateTTemplates.h"
#include "VrDlgCalibrateT.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgCalibrateT(parent);
    page->Create(CalibrateTTemplate(), parent);
    pages->Add(page);
    return pages;
}
