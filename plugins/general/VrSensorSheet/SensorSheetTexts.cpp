/*
 * Registers the page's English texts for this module and looks texts up by section and id. The
 * page computes some ids by adding a position to the first id of a run, so the list labels, the
 * current labels and the range messages must each stay consecutive and in wire order. For example,
 * failing position 2 gives 22024 + 2 = 22026, the high alarm message.
 */
#include "SensorSheetTexts.h"

#include "SensorSheetIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace sensorsheet;

// The library's English string table. The ids of both sections are apart, so one table serves
// them; the library's own table comes first for its look-ups.
const platform::StringTableRegistrar kTexts(TALVIK_THIS_MODULE, {
    {22001, u"Process Connection"},
    {22002, u"Process Connection Material"},
    {22003, u"O-Ring Material"},
    {22004, u"Drain/Vent Material"},
    {22005, u"RS Seal Type"},
    {22006, u"RS Fill Fluid"},
    {22007, u"Nbr Of Remote Seals"},
    {22008, u"RS Isolator Material"},
    {22009, u"Sensor Fill Fluid"},
    {22010, u"Sensor Isolating Diaphragm"},
    {22011, u"Sensor Pressure Type"},
    {22012, u"High Saturation Current"},
    {22013, u"Low Saturation Current"},
    {22014, u"High Alarm Current"},
    {22015, u"Low Alarm Current"},
    {TxtSet, u"Set"},
    {TxtCurrentsFailed, u"Fail to Set Current Value."},
    {TxtSensorInfoFailed, u"Fail to Set Sensor Information."},
    {TxtCurrentsDone, u"Success to Set Current Value."},
    {TxtSensorInfoDone, u"Success to Set Sensor Information."},
    {TxtCaption, u"Attached Information"},
    {TxtSensorGroup, u"Sensor Information"},
    {TxtCurrentGroup, u"Saturation/Alarm Current"},
    {22024, u"High saturation current is out of scope!"},
    {22025, u"Low saturation current is out of scope!"},
    {22026, u"High alarm current is out of scope!"},
    {22027, u"Low alarm current is out of scope!"},
    {TxtMonitorGroup, u"Sensor monitor"},
    {TxtMonitorLabel, u"Sensor series number"},
    {TxtSerialGroup, u"SN Setting"},
    {TxtNoChange, u"No changes are found."},
    {TxtSerialTooLong, u"Machine serial number must be less than 16 characters"},
    {TxtSerialFailed, u"Machine Serial Number Setting Failed."},
});

} // namespace

// The empty last argument means no fallback text is supplied at the call; the English wording
// comes from the table above.
QString SheetText(int id)
{
    return GetResString(QStringLiteral("PTSensorSheet"), id, QString());
}

// Takes ids of InfoTextId only; a SheetTextId belongs to the other section.
QString InfoText(int id)
{
    return GetResString(QStringLiteral("info"), id, QString());
}
