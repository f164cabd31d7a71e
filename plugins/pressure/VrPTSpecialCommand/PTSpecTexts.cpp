/*
 * Registers the module's English texts and looks up the page's texts by id. One table holds the
 * texts shared by both builds, and the preprocessor adds exactly one of two further tables. Both
 * registrars are namespace-scope objects, so they are constructed during the module's static
 * initialization, ahead of the page that GetDlgArray creates. PTSpecText serves the page's own
 * section, while EuInvalidText reads one message from another section.
 */
#include "PTSpecTexts.h"

#include "PTSpecBuild.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace ptspec;

// Chooses the wording where the builds share an id but not a text: 10014 is "Restore Factory Data"
// in the user-unit build and "Restore to default" in the display build. It also selects the
// section in PTSpecText.
constexpr bool kUserUnit = kThisBuild == Build::UserUnit;

// The module's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kCommonTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u" SpecialCommand"},
        {TxtDispPv, u"Disp. PV"},
        {TxtDispSv, u"Disp. SV"},
        {TxtDispCurrent, u"Disp. Current"},
        {TxtDispPercent, u"Disp. Percent"},
        {TxtLcdGroup, u"LCD Display"},
        {TxtType, u"Type"},
        {TxtSet, u"Set"},
        {TxtSmallSignalGroup, u"Small Signal Cut"},
        {TxtValue, u"Value"},
        {TxtSetSmallSignal, u"Set"},
        {TxtRestoreRangeButton, u"Restore the Range"},
        {TxtRestoreFactoryButton, kUserUnit ? u"Restore Factory Data" : u"Restore to default"},
        {TxtRestorePvZeroButton, u"Restore the PV Zero"},
        {TxtSaveDefaultButton, u"Save as default"},
        {TxtLeaveWhileBusy, u"Device is in communicating. Would you want to switch to the other tab?"},
        {TxtVersionUnknown, u"Cannot recognize the sensor version."},
        {TxtSoftwareVersion, u"Software Ver:"},
        {TxtSensorVersion, u"Sensor Ver:"},
        {TxtLcdSet, u"Success to Set LCD Display Type."},
        {TxtLcdFailed, u"Fail to Set LCD Display Type."},
        {TxtFactoryRestored, u"Success to Restore Default Setting."},
        {TxtFactoryFailed, u"Fail to Restore Default Setting."},
        {TxtSmallSignalSet, u"Success to Set Small Signal Cut."},
        {TxtSmallSignalFailed, u"Fail to Set Small Signal Cut."},
        {TxtAskLcd, u"Would you set LCD Disp. Type?"},
        {TxtAskFactory, kUserUnit ? u"Would you restore to Factory Data?" : u"Would you restore to default setting?"},
        {TxtAskSmallSignal, u"Would you set Small Signal Cut?"},
        {TxtSmallSignalRange, u"Value is out of range. It will be in [0.0, 0.005]."},
        {TxtAskRange, u"Would you restore the Range?"},
        {TxtAskPvZero, u"Would you restore the PV Zero Point?"},
        {TxtPvZeroRestored, u"Success to Restore the PV Zero Point."},
        {TxtPvZeroFailed, u"Fail to Restore the PV Zero Point."},
        {TxtRangeRestored, u"Success to Restore the Range."},
        {TxtRangeFailed, u"Fail to Restore the Range."},
        {TxtAskSaveDefault, u"Would you save the current setting as default?"},
        {TxtSaveDefaultDone, u"Success to Save the current setting as default setting."},
        {TxtSaveDefaultFailed, u"Fail to Save the current setting as default settin."},
        {TxtPvCurrent, u"PV/Current"},
        {TxtLocalGroup, u"Local Operation"},
        {TxtLocalDisable, u"Disable"},
        {TxtLocalSimple, u"Simple"},
        {TxtLocalFull, u"Full"},
        {TxtAskLocal, u"Would you set Local Operation Type?"},
        {TxtLocalSet, u"Success to Set Local Operation Type."},
        {TxtLocalFailed, u"Fail to Set Local Operation Type."},
        {TxtLocalType, u"Type"},
    });

#if PTSPEC_USER_UNIT_BUILD
// Ids 10060 to 10067 are used by both builds with different meanings, such as 10060 for "User
// Unit" here and "Logo" in the other table. The choice is therefore made by the preprocessor, so
// that only one meaning is registered. The 150.000 limits in the range messages are plain text and
// have to follow kTableLimit in PTSpecInput.cpp by hand, just as the 0.005 in the common table has
// to follow kLargestSmallSignal.
const platform::StringTableRegistrar kBuildTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtUserUnit, u"User Unit"},
        {TxtUserValue, u"User Value"},
        {TxtUserUnitMode, u"User Unit Mode"},
        {TxtUserUnitText, u"User Unit Str"},
        {TxtEu0, u"EU0 %"},
        {TxtEu100, u"EU100 %"},
        {TxtTotalPoints, u"Total Points"},
        {TxtUserUnitClass, u"User Unit Class"},
        {TxtAskUserSetup, u"Would you set User Unit Parameters?"},
        {TxtAskUserMode, u"Would you set User Unit Mode?"},
        {TxtAskPoints, u"Would you set User Table Points?"},
        {TxtAskTable, u"Would you set User Table Parameters?"},
        {TxtNotMonotonous, u"Not monotonous Increasing"},
        {TxtUserModeFailed, u"Fail to set User Unit Mode."},
        {TxtPointsFailed, u"Fail to set User Table Points."},
        {TxtTableFailed, u"Fail to set User Table Parameters."},
        {TxtUserSetupFailed, u"Fail to set User Unit Parameters."},
        {TxtXOutOfRange, u"X value is out of range,please enter -150.000 ~ 150.000 range of values."},
        {TxtYOutOfRange, u"Y value is out of range,please enter -150.000 ~ 150.000 range of values."},
        {TxtTableValueInvalid, u"A table value is empty or not a number."},
        {TxtEuInvalid, u"The EU value is not a number."},
    });
#else
// The two failure messages for manufacturer and count spell out the rules that IsManufacturer and
// CountInput enforce: letters only, at most 10 of them, and a count of 1 or 2. A change to either
// check needs its message changed too.
const platform::StringTableRegistrar kBuildTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtLogo, u"Logo"},
        {TxtDecimalDigits, u"Decimal Digits"},
        {TxtAskLogo, u"Would you set logo ?"},
        {TxtAskDigits, u"Would you set decimal digits?"},
        {TxtLogoSet, u"Success to set logo."},
        {TxtLogoFailed, u"Fail to set logo."},
        {TxtDigitsSet, u"Success to set decimal digits."},
        {TxtDigitsFailed, u"Fail to set decimal digits."},
        {TxtManufacturer, u"Manufacturer"},
        {TxtSetManufacturer, u"Set"},
        {TxtCount, u"Count"},
        {TxtSetCount, u"Set"},
        {TxtAskManufacturer, u"Would you set Manufacturer?"},
        {TxtManufacturerSet, u"Success to set Manufacturer."},
        {TxtManufacturerFailed, u"Fail to set Manufacturer, you can set Manufacturer to upper and lower case "
                                u"letters , and the length cannot be greater than 10."},
        {TxtAskCount, u"Would you set Count?"},
        {TxtCountSet, u"Success to set Count."},
        {TxtCountFailed, u"Fail to set Count, you can set Count to 1 or 2."},
    });
#endif

} // namespace

// The same id can name different texts in the two builds, so the section has to match the build:
// 10060 is looked up in "PTSpecModified" for the user-unit build and in "PTSpec" for the display
// build. Pass ids of this module's own build only; TxtEuInvalid belongs to a different section and
// goes through EuInvalidText.
QString PTSpecText(int id)
{
    // The build is fixed at compile time, so the section name is made once and kept; the text
    // itself is looked up again on each call.
    static const QString section = kUserUnit ? QStringLiteral("PTSpecModified") : QStringLiteral("PTSpec");
    return GetResString(section, id, QString());
}

// The message has its own function because its id, 50008, lies in section "RX4491", which
// PTSpecText never asks. Its English text is still registered by this module, in the user-unit
// table only.
QString EuInvalidText()
{
    return GetResString(QStringLiteral("RX4491"), TxtEuInvalid, QString());
}
