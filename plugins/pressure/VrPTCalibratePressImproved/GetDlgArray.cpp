// The plug-in's one export: the pressure calibration page.

#include "CalibratePressTemplates.h"
#include "VrDlgCalibratePress.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgCalibratePress(parent);
    page->Create(CalibratePressTemplate(), parent);
    pages->Add(page);
    return pages;
}
