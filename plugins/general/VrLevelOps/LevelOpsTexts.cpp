/*
 * Holds the English wording of the page and the one function through which the page and its jobs
 * fetch a text. The table is registered for this module by a namespace-scope object, that is,
 * during static initialization, and LevelOpsText then looks texts up by id. The questions, the
 * success and failure messages and the control captions all share this one id space, so an id must
 * stay unique in the table. The rows 16035 to 16039 are the display list's items, which Localize
 * adds in that order as display codes 0 to 4.
 */
#include "LevelOpsTexts.h"

#include "LevelOpsIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace levelops;

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u"Special Command"},
        {TxtCalibrationGroup, u"Linear Calibrate"},
        {TxtPoint, u"Calibrate Point"},
        {TxtPercentage, u"Level Percentage"},
        {TxtSet, u"Set"},
        {TxtDisplayGroup, u"LCD Set"},
        {TxtDisplayCode, u"Display Code"},
        {TxtHighLowGroup, u"High-Low Switch"},
        {TxtHigh, u"High Value"},
        {TxtLow, u"Low Value"},
        {TxtPeriodGroup, u"Acquisition Period"},
        {TxtPeriod, u"Period"},
        {TxtRestoreFactoryButton, u"Restore to Factory Default"},
        {TxtRestoreSystemButton, u"Restore to System Default"},
        {TxtSaveFactoryButton, u"Save to Factory Default"},
        {TxtRestorePvZeroButton, u"Restore the PV Zero"},
        {TxtLeaveWhileBusy, u"Device is in communicating. Would you want to switch to the other tab?"},
        {TxtDisplaySet, u"Success to Set LCD Display Type."},
        {TxtDisplayFailed, u"Fail to Set LCD Display Type."},
        {TxtFactoryRestored, u"Success to Restore Default Setting."},
        {TxtFactoryFailed, u"Fail to Restore Default Setting."},
        {TxtAskDisplay, u"Would you set LCD Disp. Type?"},
        {TxtAskFactory, u"Would you restore to default setting?"},
        {TxtAskPvZero, u"Would you restore the PV Zero Point?"},
        {TxtPvZeroRestored, u"Success to Restore the PV Zero Point."},
        {TxtPvZeroFailed, u"Fail to Restore the PV Zero Point."},
        {16035, u"Disp. PV"},
        {16036, u"Disp. SV"},
        {16037, u"Disp. Current"},
        {16038, u"Disp. Percent"},
        {16039, u"Auto Scan PV And Current"},
        {TxtPoint1, u"Calibrate Point1"},
        {TxtPoint2, u"Calibrate Point2"},
        {TxtAskHighLow, u"Would you set high value?"},
        {TxtAskPeriod, u"Would you set acquisition period?"},
        {TxtAskSystem, u"Would you restore to system default?"},
        {TxtHighSet, u"Success to Set High Value."},
        {TxtHighFailed, u"Fail to Set High Value."},
        {TxtLowSet, u"Success to Set Low Value."},
        {TxtLowFailed, u"Fail to Set Low Value."},
        {TxtAskSaveFactory, u"Would you save to factory default?"},
        {TxtAskCalibration, u"Would you set linear calibration?"},
        {TxtCalibrationSet, u"Success to set linear calibration."},
        {TxtCalibrationFailed, u"Fail to set linear calibration."},
        {TxtPeriodSet, u"Success to set period."},
        {TxtPeriodFailed, u"Fail to set period."},
        {TxtAskCard, u"Would you calibrate instrument card?"},
        {TxtCardCalibrated, u"Success to calibrate instrument card."},
        {TxtCardFailed, u"Fail to calibrate instrument card."},
        {TxtCardButton, u"Instrument Card Calibrate"},
        {TxtPercentageInvalid, u"Input level percentage  data is invalid."},
        {TxtPeriodInvalid, u"Input Period data is invalid."},
        {TxtHighInvalid, u"Input high value data is invalid."},
        {TxtLowInvalid, u"Input low value data is invalid."},
        {TxtNoChange, u"No data is changed."},
        {TxtSensorValue, u"Sensor Original Value"},
        {TxtCalibrationReadFailed, u"Fail to read linear calibration."},
        {TxtSystemRestored, u"Success to restore to system Default."},
        {TxtSystemFailed, u"Fail to restore to system Default."},
        {TxtSeconds, u"S"},
        {TxtManual, u"Manual"},
        {TxtAuto, u"Auto"},
        {TxtSensorMode, u"Sensor Mode"},
        {TxtSensorValueInvalid, u"Input sensor original value data is invalid."},
    });

} // namespace

// Looks the text up anew on each call and keeps nothing, so running Localize again is enough to
// bring the page to another language. The page calls it on the UI thread and the job bodies call
// it on their workers for message boxes, so it must stay usable from both. It should not be called
// from another file's static initializer, which may run before the table above is registered.
QString LevelOpsText(int id)
{
    // The section name is part of the look-up key: with another name here, the texts a language
    // file keeps under this section would no longer be found.
    return GetResString(QStringLiteral("LevelOps"), id, QString());
}
