/*
 * Registers the sensor page's English texts for this module and looks texts up by number. The
 * registrar is a constant at namespace scope, so its constructor runs as part of loading the
 * library and no set-up call is needed before the page asks for a text. Texts that exist once per
 * sensor have two rows, one for each index of their id array. A text id added to the ids header
 * needs a row here as well, or it has no English text to fall back on.
 */
#include "TTSensorTexts.h"

#include "TTSensorIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace ttsensor;

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kSensorTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtSetFailed[0], u"Fail to set Sensor No.1."},
        {TxtSetFailed[1], u"Fail to set Sensor No. 2."},
        {TxtUnitOrRangeFailed, u"Fail to modify the Unit or Range."},
        {TxtNoChanges, u"No changes are found."},
        {TxtAskZero[0], u"Would you perform Zero Calibrate for Sensor No.1?"},
        {TxtAskZero[1], u"Would you perform Zero Calibrate for Sensor No.2?"},
        {TxtCalibrateFailed, u"Calibrate Failed."},
        {TxtCaption, u"Sensor"},
        {TxtAskFirst[0], u"Would you perform First Calibrate for Sensor No.1?"},
        {TxtAskFirst[1], u"Would you perform First Calibrate for Sensor No.2?"},
        {TxtAskR0[0], u"Would you modify R0 for Sensor No.1?"},
        {TxtAskR0[1], u"Would you modify R0 for Sensor No.2?"},
        {TxtFirstFailed, u"First Calibrate Failed."},
        {TxtR0Failed, u"Modify R0 Failed."},
        {TxtGroup[0], u"Sensor No.1"},
        {TxtRaw, u"Origin"},
        {TxtChannel, u"Channel"},
        {TxtType, u"Type"},
        {TxtWiring, u"Conn"},
        {TxtCold, u"Cold Temp."},
        {TxtZeroCalibrate, u"2-Wire Zero Calibrate"},
        {TxtFirstCalibrate, u"Factory Calibrate"},
        {TxtR0, u"R0 Adjust"},
        {TxtCorrect, u"Correct"},
        {TxtGroup[1], u"Sensor No.2"},
        {TxtLimitGroup, u"Sensor"},
        {TxtUpper, u"Up Limit"},
        {TxtLower, u"Low Limit"},
        {TxtSpan, u"Min Span"},
        {TxtColdTemperature, u"Cold Temp"},
        {TxtApply, u"Apply"},
        {TxtR0OutOfLimit, u"Value out of limit, it must be in [0.9, 1.1]."},
        {TxtWrongType, u"Wrong Sensor type."},
        {TxtNotNearZero, u"Temperature is not near ZERO."},
        {TxtCalcFailed, u"Calculated Failed. "},
        {TxtCalcDone, u"Calculated Finish."},
        {TxtCalc, u"Calc"},
        {TxtRestoreFailed[0], u"The type of Sensor No.1 could not be set back: check it and apply it again."},
        {TxtRestoreFailed[1], u"The type of Sensor No.2 could not be set back: check it and apply it again."},
    });

} // namespace

// Keeps the section name in one place. The id should be one of the Txt constants: control ids are
// plain integers too, and the compiler will not notice a mix-up.
QString TTSensorText(int id)
{
    return GetResString(QStringLiteral("TTSen"), id, QString());
}
