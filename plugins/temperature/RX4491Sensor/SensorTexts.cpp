/*
 * Supplies the sensor page's wording: a table of English texts registered for this module, and
 * small look-up functions that each search one named section. The table is a static object, so it
 * needs no set-up call from the page. Its entries are keyed by id alone while the look-ups also
 * pass a section, so an id can have just one English text here, whichever section asks for it. The
 * ids 4563 to 4571 must stay in their present order, because ChannelTextId computes them from the
 * channel's status bits. Texts with "@" and "#" are patterns that NameBounds completes with the
 * lower and upper bound.
 */
#include "SensorTexts.h"

#include "SensorBuild.h"
#include "SensorIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace sensorpage;

// Fixed when the module is compiled, not taken from the device or from a Variant passed at run
// time. It only selects the spacing inside two labels: the ZV718 build has two blanks in "500 ohm
// Value" and one in "mv Value", the other build the reverse. The blanks are part of the texts, so
// evening them out changes what the page shows.
constexpr bool kZv718 = kThisBuild == Variant::Zv718;

// The module's English string table; the module's own table comes first for its look-ups. The
// texts whose ids no language file of the system may hold (bounds, liquid level) are here too:
// no English language file ships.
const platform::StringTableRegistrar kSensorTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u"Sensor"},
        {TxtChannel, u"Channel"},
        {TxtType, u"Type"},
        {TxtConnectionType, u"Connection Type"},
        {TxtTwoWireZero, u"2-Wire Zero Calibrate"},
        {TxtR0Adjust, u"R0 Adjust"},
        {TxtCorrect, u"Correct"},
        {TxtLimitsGroup, u"Sensor"},
        {TxtUpperLimit, u"Upper Limit"},
        {TxtLowerLimit, u"Lower Limit"},
        {TxtMinSpan, u"Min Span"},
        {TxtCalibrationPoint, u"Calibration point :"},
        {TxtApply, u"Apply"},
        {TxtR0OutOfLimit, u"Value out of limit, it must be in [0.9, 1.1]."},
        {TxtTwoWires, u"Two Wires"},
        {TxtThreeWires, u"Three Wires"},
        {TxtFourWires, u"Four Wires"},
        {4563, u"Success"},
        {4564, u"Under Range"},
        {4565, u"Over RAnge"},
        {4566, u"Channel Open"},
        {4567, u"Short Circuit"},
        {4568, u"Cfg Error"},
        {4569, u"Channel Closed"},
        {4570, u"Cold Temp Error"},
        {4571, u"Ad Da Error"},
        {TxtSensorValue, u"Sensor Value"},
        {TxtSettingGroup, u"Sensor Setting"},
        {TxtAskThermocouple, u"Would you perform TC Calibrate ?"},
        {TxtAskRtd, u"Would you perform RTD Calibrate ?"},
        {TxtRtdZero, u"RTD Calibrate (Zero)"},
        {TxtAskTwoWireZero, u"Would you perform Zero Calibrate ?"},
        {TxtCalibrateGroup, u"Sensor Calibrate"},
        {TxtRestoreGroup, u"Restore Setting"},
        {TxtRestoreFactoryButton, u"Restore to factory"},
        {TxtAskRestoreDefaultFactory, u"Restore to the default factory setting ?"},
        {TxtDefaultFactoryRestored, u"Restore the default factory setting succeed."},
        {TxtDefaultFactoryFailed, u"Restore the default factory setting failed."},
        {TxtAskRestoreFactory, u"Restore to default setting ?"},
        {TxtFactoryRestored, u"Restore default setting succeed."},
        {TxtFactoryFailed, u"Restore default setting failed."},
        {TxtOhm500OutOfLimit, u"Value out of limit, it must be in [350, 490]."},
        {TxtOhm4000OutOfLimit, u"Value out of limit, it must be in [2500, 3900]."},
        {TxtMillivoltOutOfLimit, u"Value out of limit, it must be in [10, 19]."},
        {TxtTwoWireDone, u"Two wire calibration succeed."},
        {TxtTwoWireFailed, u"Two wire calibration failed."},
        {TxtThermocouplePrompt, u"2 wire, input = value of calibration point (default = 15mV)"},
        {TxtThermocoupleDone, u"TC Calibration succeed."},
        {TxtThermocoupleFailed, u"TC Calibration failed."},
        {TxtRtdDone, u"RTD Calibration succeed."},
        {TxtRtdFailed, u"RTD Calibration failed."},
        {TxtSensorOne, u"Sensor1"},
        {TxtSensorTwo, u"Sensor2"},
        {TxtColdCompensate, u"Cold Compensate"},
        {TxtColdPreset, u"Cold Preset"},
        {TxtNoCompensation, u"No compensation"},
        {TxtInternal, u"Internal measurement"},
        {TxtFixedValue, u"Fixed Value"},
        {TxtSensorTwoValue, u"Sensor 2 Vaule"},
        {TxtThermocoupleButton, u"TC Calibrate"},
        {TxtRtdStep1Button, u"RTD Calibrate (0_500R)"},
        {TxtRtdStep3Button, u"RTD Calibrate (0_4000R)"},
        {TxtHotBackSet, u"Hot Back setting success."},
        {TxtHotBackSetFailed, u"Hot Back setting failure."},
        {TxtHotBackResumed, u"Hot Back Resuming Success."},
        {TxtHotBackResumeFailed, u"Hot Back Resuming Failed."},
        {TxtHotBackResume, u"Hot Back Resume"},
        {TxtRtdStep2Button, u"RTD Calibrate (0_2000R)"},
        {TxtOhm2000OutOfLimit, u"Value out of limit, it must be in [1200, 1900]."},
        {TxtRtdStep2ButtonZv718, u"RTD Calibrate (0_2000R)"},
        {TxtHotBack, u"Hot Back"},
        // Texts of ids the system's English table never had.
        {4745, u"Value out of limit, it must be in [-40, 85]."},
        {4746, u"Value out of limit, it must be in [-45, 95]."},
        {4747, u"Value out of limit, it must be in [@, #]."},
        {4748, u"Value out of limit, it must be in [@, #]."},
        {TxtLevelPoint, u"Calibration Point"},
        {TxtLevelValue, u"Level Value"},
        {TxtLevelPoint0, u"Point 1"},
        {TxtLevelPoint1, u"Point 2"},
        {TxtLevelWriteFailed, u"Liquid level calibration failed."},
        {TxtLevelRestore, u"Restore Default"},
        {TxtLevelGroup, u"Liquid Level"},
        {TxtInvalidNumber, u"Input data is invalid."},
        // Section "TTSpec".
        {TxtRestoreDefaultFactoryButton, u"Restore to the default factory"},
        {TxtSaveFactoryButton, u"Save as factory"},
        {TxtAskSaveFactory, u"Save as Factory?"},
        {TxtFactorySaved, u"Save as Factory succeed."},
        {TxtFactorySaveFailed, u"Save as Factory failed."},
        {TxtOhm500Value, kZv718 ? u"500 ohm  Value" : u"500 ohm Value"},
        {TxtOhm4000Value, u"4000 ohm Value"},
        {TxtMillivoltValue, kZv718 ? u"mv Value" : u"mv  Value"},
        {TxtDownload, u"Download"},
        {TxtOhm2000Value, u"2000 ohm Value"},
        {TxtOhm2000ValueZv718, u"2000 ohm Value"},
        {TxtHotBackup, u"Hot Backup"},
        {TxtResetHotBackup, u"Reset Hot Backup"},
        {TxtOn, u"On"},
        {TxtOff, u"Off"},
        {TxtHotBackupError, u"Hot Backup Error"},
    });

} // namespace

// The one look-up here that lets the caller choose the last resort. With no text in the language
// file, id 4564 gives "Under Range" from the table above, and def matters only for an id that
// neither source knows. A caller that leaves def out gets an empty string for such an id.
QString SenText(int id, const QString& def)
{
    return GetResString(QStringLiteral("TTSen"), id, def);
}

// For the ids listed under the "TTSpec" heading in the table above. The section has to match the
// id: asking SenText for one of them would search "TTSen" and could miss a translation, though the
// English text would still be found by its id. An id unknown to both sources gives an empty
// string, so a new id needs an entry in the table.
QString SpecText(int id)
{
    return GetResString(QStringLiteral("TTSpec"), id, QString());
}

// The liquid-level group's title is looked up in a section of its own, apart from the page's other
// texts, so neither SenText nor SpecText would find its translation. The id is fixed here to keep
// that pairing of section and id in one place; without a translation the title is "Liquid Level".
QString LevelGroupText()
{
    return GetResString(QStringLiteral("PTConfig"), TxtLevelGroup, QString());
}

// This text is looked up in the "common" section rather than in one of the sensor page's, which is
// why it has its own function. Without a translation it reads "Input data is invalid."
QString InvalidNumberText()
{
    return GetResString(QStringLiteral("common"), TxtInvalidNumber, QString());
}
