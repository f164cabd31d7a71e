// The buttons of the dual-sensor PV settings page: the Apply check, which builds every request of
// the apply job from the controls, and the questions before the range-end, zero and write-protect
// jobs.

#include "CVrZV718Temperature.h"

#include "ZV718ConfigIds.h"
#include "ZV718ConfigTexts.h"

#include "SettingRequests.h"
#include "TemperatureCommandIds.h"

#include "global/TypedNumber.h"

#include <QComboBox>

using namespace zv718config;
using namespace tempcmd;

// Compares the controls with m_shown and builds a request only for what differs. All checks finish
// before OnApply starts the job, so one bad field means that nothing at all is sent.
std::optional<CVrZV718Temperature::ApplyRequests> CVrZV718Temperature::CheckApply()
{
    const PvSettings typed = TypedPv();
    const PvApplyCheck check = CheckPvApply(m_shown.pv, typed);
    // A refusal tells why and shows the device's values again.
    auto refuse = [this](const QString& text, UINT icon) {
        Tell(text, icon);
        Display(m_record);
        return std::nullopt;
    };
    if (check.verdict == PvApplyVerdict::BadDamping)
        return refuse(ZV718Text(TxtBadDamping), 0);
    if (check.verdict == PvApplyVerdict::UnitAndRange)
        return refuse(ZV718Text(TxtUnitAndRange), 0);
    const PvChanges& c = check.changes;

    ApplyRequests r;
    // The device variables: a list without a selection keeps the device's own code.
    std::array<int, 4> mapping = m_shown.mapping;
    bool mappingChanged = false;
    // The command carries all four codes together. With 0, 1, 2, 3 on the device and 5 chosen in
    // the second list, 0, 5, 2, 3 is sent.
    for (std::size_t i = 0; i < mapping.size(); ++i) {
        const int code = ListCode(kMapLists[i]);
        if (code >= 0 && code != mapping[i]) {
            mapping[i] = code;
            mappingChanged = true;
        }
    }
    // The same rule for the other lists: without a selection the shown code stands, so it does not
    // count as a change.
    auto chosen = [this](int list, int shown) {
        const int code = ListCode(list);
        return code >= 0 ? code : shown;
    };
    const int alarmType = chosen(IdAlarmType, m_shown.alarmType);
    const int protectType = chosen(IdProtectType, m_shown.protectType);
    const bool typesChanged = alarmType != m_shown.alarmType || protectType != m_shown.protectType;
    const int direction = chosen(IdDirection, m_shown.direction);
    const bool directionChanged = direction != m_shown.direction;

    // An alarm current is checked when the user changed it; one left as shown goes back as it was.
    const QString highText = GetDlgItemText(IdHighAlarm);
    const QString lowText = GetDlgItemText(IdLowAlarm);
    const bool highChanged = highText != m_shown.highAlarm;
    const bool lowChanged = lowText != m_shown.lowAlarm;
    // Only an edited current has to pass the limits of its reader. The other one is just parsed,
    // so a device value outside those limits does not stop the user from changing its partner.
    std::optional<float> high = highChanged ? ReadHighAlarmCurrent(highText) : ReadTypedNumber<float>(highText);
    if (highChanged && !high) {
        SetDlgItemText(IdHighAlarm, m_shown.highAlarm);
        return refuse(RX4491Text(TxtBadHighAlarm), MB_ICONERROR);
    }
    std::optional<float> low = lowChanged ? ReadLowAlarmCurrent(lowText) : ReadTypedNumber<float>(lowText);
    if (lowChanged && !low) {
        SetDlgItemText(IdLowAlarm, m_shown.lowAlarm);
        return refuse(RX4491Text(TxtBadLowAlarm), MB_ICONERROR);
    }

    const bool any = c.damping || c.Range() || c.unit || mappingChanged || typesChanged || directionChanged
        || highChanged || lowChanged;
    // Not a refusal: the controls already match what was shown, so nothing is displayed again.
    if (!any) {
        Tell(ZV718Text(TxtNoChanges), 0);
        return std::nullopt;
    }
    // Dereferenced without a test, relying on the BadDamping verdict above to have turned away a
    // text that cannot be read.
    if (c.damping)
        r.damping = DampingRequest(*ReadDamping(typed.damping));
    if (c.Range()) {
        const std::optional<float> upper = ReadTypedNumber<float>(typed.upper);
        if (!upper)
            return refuse(ZV718Text(TxtBadUpper), 0);
        const std::optional<float> lower = ReadTypedNumber<float>(typed.lower);
        if (!lower)
            return refuse(ZV718Text(TxtBadLower), 0);
        // The range request always carries a unit. Without a selection it is the one in the
        // record, so the numbers keep the unit they were shown in.
        const int unit = typed.unitCode >= 0 ? typed.unitCode : m_record.u8(DevTableOffset::PvRangeUnit);
        r.range = RangeValuesRequest(static_cast<BYTE>(unit), *upper, *lower);
    }
    if (c.unit)
        r.unit = PvUnitRequest(static_cast<BYTE>(typed.unitCode));
    if (mappingChanged)
        r.mapping = VariableAssignmentsRequest(static_cast<BYTE>(mapping[0]), static_cast<BYTE>(mapping[1]),
                                               static_cast<BYTE>(mapping[2]), static_cast<BYTE>(mapping[3]));
    // Under the hardware alarm type the device sets the direction itself.
    if (directionChanged && !typesChanged)
        r.direction = AlarmDirectionRequest(direction == 1 ? AlarmDirection::Low : AlarmDirection::High);
    if (highChanged || lowChanged) {
        // Both currents travel in one request even if one was edited. The unedited text has only
        // been parsed, and that can fail too, so both are tested before use.
        if (!high || !low)
            return refuse(InfoText(9073), 0);
        r.alarmCurrents = AlarmCurrentsRequest(*low, *high);
    }
    // The two types also go together: changing the alarm type alone sends the shown write-protect
    // type along.
    if (typesChanged)
        r.implementationTypes = ImplementationTypesRequest(static_cast<BYTE>(alarmType), static_cast<BYTE>(protectType));
    return r;
}

void CVrZV718Temperature::OnApply()
{
    // Without a displayed record m_shown holds only its empty defaults, and the comparison in
    // CheckApply would have nothing to go by.
    if (m_nDevIndex < 0 || !m_displayed || m_jobs.IsUnderWay(SlotApply))
        return;
    const std::optional<ApplyRequests> requests = CheckApply();
    // The requests are copied into the job, so the worker never touches the controls.
    if (requests)
        StartJob(SlotApply, [r = *requests](device::PageConversation& talk) { ApplyJob(talk, r); });
}

void CVrZV718Temperature::OnSetUpper()
{
    if (Ask(ZV718Text(TxtAskSetUpper)))
        StartRangeSet(kSetUpperRangeValue);
}

void CVrZV718Temperature::OnSetLower()
{
    if (Ask(ZV718Text(TxtAskSetLower)))
        StartRangeSet(kSetLowerRangeValue);
}

// Tests the device and the slot after the question was answered, as both can change while the box
// is open. Upper and lower share one slot, so the two cannot run at the same time.
void CVrZV718Temperature::StartRangeSet(BYTE command)
{
    if (m_nDevIndex >= 0 && !m_jobs.IsUnderWay(SlotRangeSet))
        StartJob(SlotRangeSet, [command](device::PageConversation& talk) { RangeSetJob(talk, command); });
}

void CVrZV718Temperature::OnPvZero()
{
    // The question stands first in the chain for the same reason: the state that counts is the one
    // after the answer.
    if (Ask(ZV718Text(TxtAskPvZero)) && m_nDevIndex >= 0 && !m_jobs.IsUnderWay(SlotZero))
        StartJob(SlotZero, [](device::PageConversation& talk) { ZeroJob(talk); });
}

void CVrZV718Temperature::OnProtect()
{
    StartProtect(true);
}

void CVrZV718Temperature::OnUnprotect()
{
    // Removing the protection opens the device to every write: the user confirms it first.
    if (Ask(RX4491Text(TxtAskUnprotect)))
        StartProtect(false);
}

// Setting and removing the protection share a slot, so neither can start while the other is under
// way.
void CVrZV718Temperature::StartProtect(bool protect)
{
    if (m_nDevIndex >= 0 && !m_jobs.IsUnderWay(SlotProtect))
        StartJob(SlotProtect, [protect](device::PageConversation& talk) { ProtectJob(talk, protect); });
}
