// The plug-in's one export: the sensor page of this module's build.

#include "SensorBuild.h"
#include "SensorTemplate.h"
#include "VrDlgSensor.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgSensor(sensorpage::kThisBuild, parent);
    page->Create(SensorTemplate(sensorpage::kThisBuild), parent);
    pages->Add(page);
    return pages;
}
