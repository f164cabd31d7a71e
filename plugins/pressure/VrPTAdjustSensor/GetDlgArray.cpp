// The plug-in's one export: the sensor range page.

#include "AdjustSensorTemplate.h"
#include "VrDlgAdjustSensor.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgAdjustSensor(parent);
    page->Create(AdjustSensorTemplate(), parent);
    pages->Add(page);
    return pages;
}
