/*
 * Registers the page's English texts for this module and looks up texts by id in two language
 * sections. The table is constructed during static initialization, before either function runs. It
 * has no section column, so the ids of both sections share one number space: 10555 and 10556 for
 * the mode choices must stay clear of the page's own range from 15000 up.
 */
#include "PushCycleTexts.h"

#include "PushCycleIds.h"

#include "base/Language.h"
#include "platform/ResourceStrings.h"

namespace {

using namespace pushcycle;

// The library's English string table; the module's own table comes first for its look-ups.
const platform::StringTableRegistrar kTexts(
    TALVIK_THIS_MODULE,
    {
        {TxtApply, u"Apply"},
        {TxtPeriodInvalid, u"Erro: Burst Time data input is invalid!"},
        {TxtBurstPeriod, u"Burst Period"},
        {TxtCaption, u"Burst Configure"},
        {TxtAskInitiated, u"Burst Mode is delay response initiated\nWhether or not to continue to wait for?"},
        {TxtCommandCode, u"Command Code"},
        {TxtBurstMode, u"Burst Mode"},
        {TxtAskRunning, u"Burst Mode is delay response running\nWhether or not to continue to wait for?"},
        {TxtBurstMessage, u"Burst Message"},
        {TxtClassification, u"Device Variable"},
        {TxtUnits, u"Units"},
        {TxtTriggerLevel, u"Trigger Level"},
        {TxtTriggerGroup, u"Trigger"},
        {TxtSeconds, u"S"},
        {TxtSlotsGroup, u"Device Variable"},
        {TxtSlot0 + 0, u"Slot0"},
        {TxtSlot0 + 1, u"Slot1"},
        {TxtSlot0 + 2, u"Slot2"},
        {TxtSlot0 + 3, u"Slot3"},
        {TxtSlot0 + 4, u"Slot4"},
        {TxtSlot0 + 5, u"Slot5"},
        {TxtSlot0 + 6, u"Slot6"},
        {TxtSlot0 + 7, u"Slot7"},
        {TxtMessageGroup, u"Message"},
        {TxtPeriodGroup, u"Period"},
        {TxtTriggerMode, u"Trigger Mode"},
        {TxtCommandGroup, u"Command"},
        {TxtModeGroup, u"Mode"},
        {TxtCommandUnsupported, u"Burst supports command 1,2,3,9,33,48,128~253,64768~65021!"},
        {TxtLevelOutOfRange, u"Trigger level must lie within the range of the primary variable!"},
        {TxtTriggerFailed, u"Fail to write the burst trigger."},
        {TxtSlotsFailed, u"Fail to write the burst device variables."},
        {TxtCommandFailed, u"Fail to write the burst command."},
        {TxtAccessLocked, u"The device is locked against changes; nothing was written."},
        {TxtOn, u"On"},
        {TxtOff, u"Off"},
    });

} // namespace

QString PushCycleText(int id)
{
    // The default passed is empty because the English wording is kept in kTexts; a new id needs
    // its entry there.
    return GetResString(QStringLiteral("PushCycle"), id, QString());
}

QString BurstModeText(int id)
{
    // Differs from PushCycleText only in the section; the English On and Off still come from the
    // same table.
    return GetResString(QStringLiteral("TTSpec"), id, QString());
}
