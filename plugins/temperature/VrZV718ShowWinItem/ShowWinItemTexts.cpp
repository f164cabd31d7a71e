/*
 * Registers the English texts with this module and looks texts up by section and id, one function
 * for each section.
 */
#include "ShowWinItemTexts.h"

#include "ShowWinItemIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace showwinitem;

// Sources and decimals must stay in code order, because the page adds the list position to the
// first id: source code 7 is 33465 + 7 = 33472, "Cancel Display". A new entry also needs a free
// id, as 33473 already begins the decimals.
const platform::StringTableRegistrar kTexts(TALVIK_THIS_MODULE, {
    {TxtCaption, u"LCD Setting"},
    {TxtTimeLabel, u"Showing Time"},
    {TxtSourceLabel, u"Showing Source"},
    {TxtDecimalsLabel, u"Showing Window"},
    {TxtApply, u"Apply"},
    {TxtFirstSource, u"Display PV"},
    {TxtFirstSource + 1, u"Display SV"},
    {TxtFirstSource + 2, u"Display TV"},
    {TxtFirstSource + 3, u"Display QV"},
    {TxtFirstSource + 4, u"Display Current Value"},
    {TxtFirstSource + 5, u"Display Percent Value"},
    {TxtFirstSource + 6, u"Display Cold Junction Temperature"},
    {TxtFirstSource + 7, u"Cancel Display"},
    {TxtFirstDecimals, u"Display Integer"},
    {TxtFirstDecimals + 1, u"One Decimal Place"},
    {TxtFirstDecimals + 2, u"Two Decimal Places"},
    {TxtFirstDecimals + 3, u"Three Decimal Places"},
    {TxtWindowLabel, u"Window Number"},
    {TxtWindowGroup, u"Window Setting"},
    {TxtNoChange, u"No changes are found."},
    {TxtTimeRange, u"Please input time value between 4 and 60"},
});

} // namespace

QString WindowText(int id)
{
    return GetResString(QStringLiteral("SettingWin"), id, QString());
}

QString InfoText(int id)
{
    return GetResString(QStringLiteral("info"), id, QString());
}
