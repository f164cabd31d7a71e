/*
 * Supplies the page's texts. The table is registered while the library is being loaded, before any
 * page asks for a text. The four public functions differ only in the section name they pass to
 * Text, which does the look-up through GetResString. Entries with a bare number have no name in
 * the ids header. Each entry is an id and a text without a section, so two sections cannot give
 * the same id different English texts.
 */
#include "ZV718ConfigTexts.h"

#include "ZV718ConfigIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace zv718config;

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u"PV Setting"},
        {2093, u"PV Setting"},
        {2095, u"Type"},
        {2097, u"Damping"},
        {2099, u"Unit"},
        {2101, u"Setting:"},
        {2103, u"Upper Limit"},
        {2105, u"Lower Limit"},
        {2107, u"SET by current value:"},
        {2109, u"Apply"},
        {2115, u"Up Limit"},
        {2116, u"Low Limit"},
        {2117, u"PV Zero Point"},
        {4100, u"Alarm"},
        {4101, u"Direction"},
        {4102, u"High Alarm"},
        {4108, u"Low Alarm"},
        {4111, u"Variable Mapping"},
        {4112, u"PV"},
        {TxtDirectionHigh, u"High"},
        {TxtDirectionLow, u"Low"},
        {TxtBadDamping, u"Not a available value for Damping. Please check it.(0~32)"},
        {TxtUnitAndRange, u"Cannot modify the Unit and the Span at the same time."},
        {TxtNoChanges, u"No changes are found."},
        {TxtDampingFailed, u"Fail to modify the Damping."},
        {TxtBadUpper, u"Not a available value for Upper Range. Please check it."},
        {TxtBadLower, u"Not a available value for Lower Range. Please check it."},
        {TxtRangeFailed, u"Fail to modify the Range."},
        {TxtUnitFailed, u"Fail to modify the Unit"},
        {TxtMappingFailed, u"Fail to modify the variable map"},
        {TxtReReadFailed, u"Fail to modify the Unit or Span."},
        {TxtSensorReadFailed, u"Fail to modify the Type of PV"},
        {TxtAskSetUpper, u"Would you modify the Upper Range ?"},
        {TxtAskSetLower, u"Would you modify the Lower Range ?"},
        {TxtSetUpperFailed, u"Set the Upper Range failed."},
        {TxtSetLowerFailed, u"Set the Lower Range failed."},
        {TxtAskPvZero, u"Would you  perform PV Zero Calibrate?"},
        {TxtPvZeroFailed, u"Fail to modify PV Zero point."},
        {TxtBadHighAlarm, u"High alarm current setting failed,please input the current between 21.75 and  23"},
        {TxtBadLowAlarm, u"Low alarm current setting failed,please input the current between 3.5 and  3.75"},
        {TxtProtect, u"Write Protect"},
        {TxtUnprotect, u"Remove Write Protect"},
        {TxtImplementationType, u"Implementation"},
        {TxtSoftwareType, u"Software"},
        {TxtHardwareType, u"Hardware"},
        {TxtTypesFailed, u"Fail to modify the implementation types."},
        {TxtProtectGroup, u"Write Protection"},
        {TxtProtected, u"The device is write-protected."},
        {TxtUnprotected, u"The device's write protection is removed."},
        {TxtAskUnprotect, u"Would you remove the device's write protection?"},
        {TxtAlarmFailed, u"Alarm Setting Failed"},
        {TxtAlarmCurrentFailed, u"Alarm current value setting failed!"},
        {9073, u"Data convert failed！"},
        {TxtSetFailed, u"Set Failed"},
    });

// Section and id together select the text in the language file. The last argument is an empty
// string, so no text of the caller's own is offered as a default.
QString Text(const char* section, int id)
{
    return GetResString(QString::fromLatin1(section), id, QString());
}

} // namespace

// For example, ZV718Text(TxtDampingFailed) asks for id 2038 in this section; without a language
// file entry the table gives "Fail to modify the Damping."
QString ZV718Text(int id)
{
    return Text("ZV718config", id);
}

// Takes the ids from 50000 up, including the question asked before protection is removed.
QString RX4491Text(int id)
{
    return Text("RX4491", id);
}

// The alarm failure texts live here and not in the page's own section; passing their ids to
// ZV718Text would search the wrong section of the language file.
QString InfoText(int id)
{
    return Text("info", id);
}

// Used for the failure of a write protection change, id 44453.
QString CellSetupText(int id)
{
    return Text("CellSetup", id);
}
