/*
 * Holds the English wording of the level alarm settings page and looks it up. A file-scope
 * registrar enters the strings for this module during static initialisation, keyed by the ids the
 * page uses. AlarmSetText then fetches one text by id from its section, for the window caption,
 * the labels and the messages of Apply.
 */
#include "AlarmSetTexts.h"

#include "AlarmSetIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace llalarm;

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kAlarmSetTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u"AlarmSet"},
        {TxtPvAlarm, u"PV Alarm"},
        {TxtHiHiEnable, u"Hi - Hi Alarm Enable"},
        {TxtHiHiAlarm, u"Hi - Hi Alarm"},
        {TxtPvHiEnable, u"Hi Alarm Enable"},
        {TxtPvHiAlarm, u"Hi Alarm"},
        {TxtPvLoEnable, u"Lo Alarm Enable"},
        {TxtPvLoAlarm, u"Lo Alarm"},
        {TxtLoLoEnable, u"Lo - Lo Alarm Enable"},
        {TxtLoLoAlarm, u"Lo - Lo Alarm"},
        {TxtPvDeadband, u"Pv Alarm Deadband"},
        {TxtProcessAlarm, u"Process Temperature Alarm"},
        {TxtProcessHiEnable, u"Hi Alarm Enable"},
        {TxtProcessHiAlarm, u"Hi Alarm"},
        {TxtProcessLoEnable, u"Lo Alarm Enable"},
        {TxtProcessLoAlarm, u"Lo Alarm"},
        {TxtElectronicsAlarm, u"Electronics Temperature Alarm"},
        {TxtElectronicsHiEnable, u"Hi Alarm Enable"},
        {TxtElectronicsHiAlarm, u"Hi Alarm"},
        {TxtElectronicsLoEnable, u"Lo Alarm Enable"},
        {TxtElectronicsLoAlarm, u"Lo Alarm"},
        {TxtTemperatureDeadband, u"Temp. Alarm Deadband"},
        {TxtApply, u"Apply"},
        {TxtIllegalPvAlarm, u"PV Alarm value is illegal. "},
        {TxtNotANumber, u"%1: the value is not a number."},
        {TxtNoChange, u"No Change"},
    });

} // namespace

QString AlarmSetText(int id)
{
    // No text is kept here, so after a change of language the page has to ask again, which its
    // Localize does for the caption and the controls.
    return GetResString(QStringLiteral("LLAlarmSet"), id, QString());
}
