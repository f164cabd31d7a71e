/*
 * Registers the English texts of the trim page for this module during static initialisation, and
 * looks texts up by id in their section for the page to show.
 */
#include "CalibrateCurrentTexts.h"

#include "CalibrateCurrentIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace calibratecurrent;

// Entries are keyed by id, so their order is free, but a new TextId needs an entry here to have an
// English text.
const platform::StringTableRegistrar kTexts(TALVIK_THIS_MODULE, {
    {TxtCaption, u" CurrentAdj"},
    {TxtFixedGroup, u"Fixed Output"},
    {TxtFixedLabel, u"Fixed Current"},
    {TxtEnterFixedMode, u"Fixed Current Mode"},
    {TxtTrimGroup, u"Calibrate"},
    {TxtValueLabel, u"Value"},
    {TxtMeasuredLabel, u"Adjust"},
    {TxtApply, u"Apply"},
    {TxtFourMilliamps, u" 4mA"},
    {TxtTwentyMilliamps, u"20mA"},
    {TxtLeaveQuestion, u"Device is in communicating. Would you want to switch to the other tab?"},
    {TxtCommandFailed, u"Fail to execute command"},
    {TxtNoFixedValue, u"Please input fixed value of current."},
    {TxtExitFixedMode, u"Exit fixed Current mode"},
    {TxtNoMeasuredValue, u"Please intput the real value of current."},
    {TxtTrimUnanswered, u"Fail to perform current calibrate."},
    {TxtTrimRefused, u"Fail to send command."},
    {TxtNotANumber, u"Avoid input\u3002"},
});

} // namespace

QString CurrentText(int id)
{
    return GetResString(QStringLiteral("TTCur"), id, QString());
}
