#include "SetupTexts.h"

#include "SetupIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace llsetup;

// The library's English string table; the module's own table comes first for its look-ups. It
// also holds the English of the "global" list texts the page shows (mounting side, "PV is", trend
// variable), which a language file may give in its own words.
const platform::StringTableRegistrar kTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u"Sensor"},
        {TxtTorqueTube, u"Torque Tube"},
        {TxtMaterial, u"Material"},
        {TxtRate, u"Rate"},
        {TxtUnits, u"Units"},
        {TxtMeasurement, u"Measurement Setup"},
        {TxtPvIs, u"PV is"},
        {TxtLevelUnit, u"Level Unit"},
        {TxtTempUnit, u"Temp Unit"},
        {TxtInputFilter, u"Input Filter"},
        {TxtOffset, u"  Offset"},
        {TxtLevel, u"Level"},
        {TxtProcTemp, u"Proc Temp"},
        {TxtElectTemp, u"Elect Temp"},
        {TxtDisplacer, u"Displacer"},
        {TxtLength, u"Length"},
        {TxtWeight, u"Weight"},
        {TxtVolume, u"Volume"},
        {TxtRodLength, u"Rod Length"},
        {TxtMounting, u"Inst Mounting"},
        {TxtLengthUnit, u"Length Unit"},
        {TxtWeightUnit, u"Weight Unit"},
        {TxtVolumeUnit, u"VolumeUnit"},
        {TxtTrending, u"Trending"},
        {TxtTrendVar, u"Trend Var"},
        {TxtInterval, u"Interval"},
        {TxtApply, u"Apply"},
        {TxtOutOfLimit, u"Value out of limit. The value must in %1 to %2."},
        {TxtNotANumber, u"%1: the value is not a number."},
        {TxtNoChange, u"No Change"},
        {kMountingTexts + 0, u"Left"},
        {kMountingTexts + 1, u"Right"},
        {kPvIsTexts + 0, u"Level"},
        {kPvIsTexts + 1, u"Interface"},
        {kPvIsTexts + 2, u"Density"},
        {kTrendVariableTexts + 0, u"off"},
        {kTrendVariableTexts + 1, u"PV"},
        {kTrendVariableTexts + 2, u"Process Temp."},
        {kTrendVariableTexts + 3, u"Elec Temp."},
    });

} // namespace

QString SensorText(int id)
{
    return GetResString(QStringLiteral("LLSensor"), id, QString());
}
