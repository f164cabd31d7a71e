// The plug-in's one export: the attached sensor information page.

#include "SensorSheetTemplate.h"
#include "VrSensorSheet.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrSensorSheet(parent);
    page->Create(SensorSheetTemplate(), parent);
    pages->Add(page);
    return pages;
}
