/*
 * Registers the page's English texts when the library is loaded and looks texts up by section and
 * id. One table serves both sections, which works because their id ranges do not overlap. The
 * table object must exist before the first look-up, and its static storage sees to that. A text id
 * added to the enums needs an entry here too, or there is no English to fall back on.
 */
#include "CellSetupTexts.h"

#include "CellSetupIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace cellsetup;

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u"Press Sensor Cfg"},
        {TxtPressureType, u"Press Type"},
        {TxtMaker, u"ManuFacturer"},
        {TxtSet, u"Set"},
        {TxtHigh, u"Press High"},
        {TxtLow, u"Press Low"},
        {TxtPressure, u"Press Val"},
        {TxtTemperature, u"Temp Val"},
        {TxtNoDevice, u"Get Base Data Failed"},
        {TxtSetFailed, u"Set Failed"},
        {44454, u"Press"},
        {44455, u"Diff Press"},
        {44456, u"Gage Press"},
        {44457, u"Abs Press"},
        {TxtMakerPelvar, u"Pelvar"},
        {TxtMakerOther, u"Other"},
        {TxtRefresh, u"Refresh"},
        {TxtZero, u"Zero"},
        {TxtFactorK, u"Calibration Factor K"},
        {TxtFactorB, u"Calibration Factor B"},
        {TxtUp, u"Calibration Up"},
        {TxtDown, u"Calibration Down"},
        {TxtSerial, u"Serial Number"},
        {TxtVerify, u"Verify"},
        {TxtVerifyEmpty, u"Four Verify Params can not empty."},
        {TxtVerifySuccess, u"Verify Success"},
        {TxtVerifyFail, u"Verify Fail"},
        {TxtVerifyNoSpan, u"The sensor's range high equals its range low: the pressure cannot be verified."},
        {TxtRangeNoSpan, u"The transducer limits have no span: the range cannot be corrected."},
        {TxtUpLimit, u"Up Limit"},
        {TxtLowLimit, u"Low Limit"},
        {TxtPvZeroButton, u"PV Zero Point"},
        {TxtRangeGroup, u"Range Calibrate"},
        {TxtPoint, u"Point"},
        {TxtValue, u"Value"},
        {TxtReadValue, u"Read Value"},
        {TxtDownload, u"Download"},
        {TxtAskPvZero, u"Would you  perform PV Zero Calibrate?"},
        {TxtPvZeroFailed, u"Fail to modify the PV Zero Point."},
        {TxtAskRangeCorrect, u"Would you  perform Range Correct?"},
        {TxtChoosePoint, u"Please choose correct point first."},
        {TxtReadValueFirst, u"Please get the current value first."},
        {TxtLowBias, u"Bias of low limit is too big to download."},
        {TxtUpBias, u"Bias of up limit is too big to download."},
        {TxtRangeFailed, u"Fail to adjust the PV Range."},
    });

} // namespace

// Takes a plain int because some ids have no enum name, such as 44455 to 44457 for the pressure
// types.
QString CellText(int id)
{
    return GetResString(QStringLiteral("CellSetup"), id, QString());
}

// Expects a PtConfigTextId. The section is part of the look-up, so an id of the other enum would
// be sought in the wrong section.
QString PtConfigText(int id)
{
    return GetResString(QStringLiteral("PTConfig"), id, QString());
}
