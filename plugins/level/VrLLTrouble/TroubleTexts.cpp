#include "TroubleTexts.h"

#include "TroubleIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace lltrouble;

// The library's English string table; the module's own table comes first for its look-ups. The
// alarm jumper's texts belong to section "global" of the language file; these are the page's own
// when the language file has none.
const platform::StringTableRegistrar kTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u"Trouble Shooting"},
        {TxtWritesGroup, u"Writes Remaining"},
        {TxtMicroprocessor, u"Microprocessor"},
        {TxtElectronics, u"Electronics"},
        {TxtTransducer, u"Transducer"},
        {TxtMonitorsGroup, u"Hardware Monitors"},
        {TxtAlarmJumper, u"Alarm Jumper"},
        {TxtFreeTime, u"Free Time Remain"},
        {TxtSensorDrive, u"Sensor Drive"},
        {TxtMonitorVoltage, u"A/D Torque Tube"},
        {TxtQuantitiesGroup, u"Trouble Shooting"},
        {TxtTorqueTubeVoltage, u"A/D Torque Tube"},
        {TxtTemperatureScalar, u"AD_temp_scalar"},
        {TxtMagneticCorrection, u"Mag Temp Corr"},
        {TxtReferenceCouplingPoint, u"Ref Coupling Pt"},
        {TxtDegreesNew, u"Degrees New"},
        {TxtDegreesCurrent, u"Degrees Current"},
        {TxtUpperGravity, u"SG of Upper Fluid"},
        {TxtLowerGravity, u"SG of Lower Fluid"},
        {TxtFirstAlarmSelection, u"High"},
        {TxtFirstAlarmSelection + 1, u"Low"},
        {TxtFirstAlarmSelection + 2, u"Hold Last Output Value"},
        {TxtFirstAlarmSelection + 3, u"Not Used"},
        {TxtFirstAlarmSelection + 4, u"None"},
        {TxtFirstAlarmSelection + 5, u"Unknown"},
        {TxtFirstAlarmSelection + 6, u"Special"},
    });

} // namespace

QString TroubleText(int id)
{
    return GetResString(QStringLiteral("LLTrouble"), id, QString());
}
