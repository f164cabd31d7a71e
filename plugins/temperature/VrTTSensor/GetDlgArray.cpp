// The plug-in's one export: the sensor page of the earliest temperature transmitters.

#include "TTSensorTemplate.h"
#include "VrDlgSensor.h"

#include "app/PluginContract.h"

extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
    auto* pages = new CPageArray;
    auto* page = new VrDlgSensor(parent);
    page->Create(TTSensorTemplate(), parent);
    pages->Add(page);
    return pages;
}
