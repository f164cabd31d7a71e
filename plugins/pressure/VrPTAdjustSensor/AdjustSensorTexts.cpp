/*
 * Registers the page's English texts for this module and looks texts up by id in section "PTSen".
 */
#include "AdjustSensorTexts.h"

#include "AdjustSensorIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace adjustsensor;

// Being a namespace-scope object, the table registers itself during static initialisation, with no
// call from the page. An id added to TextId needs an entry here as well, or it has no English
// text.
const platform::StringTableRegistrar kTexts(TALVIK_THIS_MODULE, {
    {TxtCaption, u" Sensor Range"},
    {TxtWarning, u"Warning: After modify Sensor Range, the Calibrate Date will be avoidable."},
    {TxtRangeCode, u"Type"},
    {TxtRange, u"Range"},
    {TxtDownload, u"Download"},
    {TxtLeaveWhileBusy, u"Device is in communicating. Would you want to switch to the other tab?"},
    {TxtRangeEmpty, u"Please input Sensor Range."},
    {TxtCalibrationLost, u"The calibrate data will be lost. Continue operate?"},
    {TxtDownloadFailed, u"Fail to modify the Sensor Range."},
    {TxtPressure, u"Pressure"},
    {TxtGageAll, u"Gage(All)"},
    {TxtGageSingle, u"Gage(Single)"},
    {TxtAbsolute, u"Absolute"},
    {TxtDifferential, u"Differ Type"},
    {TxtUninitialized, u"Uninitialized"},
    {TxtRangeNotNumber, u"The Sensor Range must be a number above 0."},
});

} // namespace

QString SenText(int id)
{
    return GetResString(QStringLiteral("PTSen"), id, QString());
}
