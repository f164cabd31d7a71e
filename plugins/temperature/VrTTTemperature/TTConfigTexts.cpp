/*
 * Registers the English texts of the page for this module and looks texts up by number. The table
 * is a constant at namespace scope, so it is registered while the module loads, before a page can
 * ask for a caption. Entries 4023 to 4038 are written as bare numbers because Localize computes
 * them from control ids; the named ones are asked for one at a time by the page code. A text that
 * moves to another number must therefore move in the id header too, or a control shows the wrong
 * caption.
 */
#include "TTConfigTexts.h"

#include "TTConfigIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace ttconfig;

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u"PV Setting"},
        {4023, u"OutPut"},
        {4024, u"PV"},
        {4025, u"Cold item"},
        {4026, u"Current"},
        {4027, u"Percent"},
        {4028, u"Range Calibrate"},
        {4029, u"Point"},
        {4030, u"Value"},
        {4031, u"PV Setting"},
        {4032, u"Type"},
        {4033, u"Damp"},
        {4034, u"Unit"},
        {4035, u"Setting:"},
        {4036, u"Up Limit"},
        {4037, u"Low Limit"},
        {4038, u"SET by current value:"},
        {TxtApply, u"Apply"},
        {TxtGetValue, u"Get"},
        {TxtCorrect, u"Correct"},
        {TxtSetUpper, u"Up Limit"},
        {TxtSetLower, u"Low Limit"},
        {TxtPvZero, u"PV Zero Point"},
        {TxtPointUpper, u"Up Limit"},
        {TxtPointLower, u"Low Limit"},
        {TxtDampingFailed, u"Fail to modify the Damping."},
        {TxtRangeFailed, u"Fail to modify the Span."},
        {TxtUnitFailed, u"Fail to modify the Unit"},
        {TxtPvTypeFailed, u"Fail to modify the Type of PV"},
        {TxtReReadFailed, u"Fail to modify the Unit or Span."},
        {TxtBadDamping, u"Not a available value for Damping. Please check it."},
        {TxtUnitAndRange, u"Cannot modify the Unit and the Span at the same time."},
        {TxtNoChanges, u"No changes are found."},
        {TxtAskSetUpper, u"Would you modify the Upper of the Span?"},
        {TxtAskSetLower, u"Would you modify the Lower of the Span?"},
        {TxtSetUpperFailed, u"The Upper value is too low or too high."},
        {TxtSetLowerFailed, u"The Lower value is too low or too high."},
        {TxtChoosePoint, u"Choose correct point first."},
        {TxtReadValueFirst, u"Read current value first."},
        {TxtLowBias, u"Bias of low limit is too big to download."},
        {TxtUpBias, u"Bias of up limit is too big to download."},
        {TxtCorrectFailed, u"Fail to adjust PV range."},
        {TxtPvZeroFailed, u"Fail to modify PV Zero point."},
        {TxtAskPvZero, u"Would you  perform PV Zero Calibrate?"},
        {TxtAskCorrect, u"Would you  perform Range Correct?"},
        {TxtBadUpper, u"Not a available value for Up Limit. Please check it."},
        {TxtBadLower, u"Not a available value for Down Limit. Please check it."},
        {TxtNoSpan, u"The range has no span: the range cannot be corrected."},
    });

} // namespace

// Looks the text up anew on each call and keeps nothing, so running Localize again after a change
// of language picks up the new wording. For example, group 4027 asks for text 4023 and gets
// "OutPut" when the language file has none.
QString TTConfigText(int id)
{
    return GetResString(QStringLiteral("TTconfig"), id, QString());
}
