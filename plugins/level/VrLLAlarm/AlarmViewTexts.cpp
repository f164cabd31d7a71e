/*
 * Registers the English texts of the alarm view for this module through a static object, and looks
 * texts up by id. The ids do not run in lamp order: bit 3 of the first status byte has text 11806
 * and bit 4 has 11804, as kLamps says. The lamp ids must stay without gaps, because
 * CLLAlarmDlg::Localize counts up from TxtFirstLamp.
 */
#include "AlarmViewTexts.h"

#include "AlarmViewIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace llalarmview;

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kAlarmViewTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtCaption, u"AlarmView"},
        {11801, u"Process Temperature Sensor Failed"},
        {11802, u"Free Time Limit Exceeded"},
        {11803, u"NVM Write Limit Exceeded"},
        {11804, u"Hall Current Readback Limit Failed"},
        {11805, u"Torque Tube A/D Input Failed"},
        {11806, u"Reference Voltage Limit Failed"},
        {11807, u"Electronics Temperature Exceeds Hi Alarm Threshold"},
        {11808, u"Electronics Temperature Exceeds Lo Alarm Threshold"},
        {11809, u"Process Temperature Exceeds Hi Alarm Threshold"},
        {11810, u"Process Temperature Exceeds Lo Alarm Threshold"},
        {11811, u"PV Exceeds Hi - Hi Alarm Threshold"},
        {11812, u"PV Exceeds Hi Alarm Threshold"},
        {11813, u"PV Exceeds Lo Alarm Threshold"},
        {11814, u"PV Exceeds Lo - Lo Alarm Threshold"},
        {TxtCritical, u"Critical"},
    });

} // namespace

QString AlarmViewText(int id)
{
    return GetResString(QStringLiteral("LLAlarmView"), id, QString());
}
