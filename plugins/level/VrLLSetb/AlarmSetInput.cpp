/*
 * Decides what Apply of the level alarm settings page sends, without sending anything itself.
 * PlanAlarmSetWrite compares the page's texts and marks with the values shown, reads the numbers
 * it needs, checks the order of the PV limits, and only then builds steps. Deadbands go first,
 * then the enable bytes, then the limits of PV, process temperature and electronics temperature. A
 * refused input returns before the first step is added, so such a plan has no steps.
 */
#include "AlarmSetInput.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "global/NumberText.h"
#include "global/TypedNumber.h"

namespace llalarm {

namespace {

using namespace levelcmd;

// The four low bits belong to the marks; the upper four pass through unchanged.
constexpr BYTE kMarkBits = 0x0F;

// One PV or temperature limit: where its text is, which limit it is and of which variable.
struct LimitWrite {
    // Also the index into the changed flags and the values of the plan.
    Field field;
    AlarmLimit limit;
};

// The limits of each group, in the order they go out.
constexpr LimitWrite kPvWrites[] = {
    {FieldPvHiHi, AlarmLimit::HiHi}, {FieldPvHi, AlarmLimit::Hi}, {FieldPvLo, AlarmLimit::Lo}, {FieldPvLoLo, AlarmLimit::LoLo}};
constexpr LimitWrite kProcessWrites[] = {{FieldProcessHi, AlarmLimit::Hi}, {FieldProcessLo, AlarmLimit::Lo}};
constexpr LimitWrite kElectronicsWrites[] = {{FieldElectronicsHi, AlarmLimit::Hi},
                                             {FieldElectronicsLo, AlarmLimit::Lo}};

Request LimitsReadBack(DeviceVariable variable)
{
    return {kReadAlarmLimits, ReadAlarmLimitsRequest(variable)};
}

} // namespace

// Clears the low four bits, then sets those of the ticked marks that belong to the chosen byte.
// For example 0xA3 becomes 0xA0, and 0xA1 if only the mark of bit 0 is ticked. An unticked mark
// therefore switches its bit off.
BYTE PackEnableByte(BYTE asRead, const std::array<bool, MarkCount>& marks, bool temperature)
{
    BYTE out = static_cast<BYTE>(asRead & ~kMarkBits);
    for (int m = 0; m < MarkCount; ++m) {
        const EnableBit at = EnableBitOf(static_cast<Mark>(m));
        if (at.temperature == temperature && marks[m])
            out = static_cast<BYTE>(out | (1u << at.bit));
    }
    return out;
}

// Equal neighbours fail both chains: Hi-Hi 10, Hi 8, Lo 4, Lo-Lo 2 passes, but Hi 8 with Lo 8 does
// not.
bool PvLimitsInOrder(float hiHi, float hi, float lo, float loLo)
{
    return (loLo < lo && lo < hi && hi < hiHi) || (hiHi < hi && hi < lo && lo < loLo);
}

AlarmSetPlan PlanAlarmSetWrite(const AlarmSetView& shown, const AlarmSetControls& now)
{
    AlarmSetPlan plan;
    const bool pvLimits = HasPvLimits(shown.pvVariable);
    std::array<bool, FieldCount> changed{};
    for (int f = 0; f < FieldCount; ++f)
        changed[f] = DiffFloatString(now.texts[f], shown.texts[f]) != 0;
    // Clearing the flags keeps these texts from being read, checked or written, whatever they
    // contain. The PV enable byte below is still compared and may be written.
    if (!pvLimits)
        for (Field f : kPvLimits)
            changed[f] = false;
    const BYTE pvEnable = PackEnableByte(shown.pvEnable, now.marks, false);
    const BYTE temperatureEnable = PackEnableByte(shown.temperatureEnable, now.marks, true);
    const bool pvEnableChanged = pvEnable != shown.pvEnable;
    const bool temperatureEnableChanged = temperatureEnable != shown.temperatureEnable;

    bool any = pvEnableChanged || temperatureEnableChanged;
    for (bool c : changed)
        any = any || c;
    if (!any)
        return plan; // NoChange

    // Every changed value is read before anything is built; the PV limits are checked together.
    std::array<float, FieldCount> values{};
    // One changed PV limit makes the loop read all four, since the order check needs them all. An
    // unchanged PV limit can thus be the one reported as not a number.
    const bool pvGroupChanged = changed[FieldPvHiHi] || changed[FieldPvHi] || changed[FieldPvLo] || changed[FieldPvLoLo];
    for (int f = 0; f < FieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        // Relies on the four PV limits coming first in Field, with FieldPvLoLo as the last of
        // them.
        const bool pvLimit = field <= FieldPvLoLo;
        if (!changed[f] && !(pvLimit && pvGroupChanged))
            continue;
        const std::optional<float> value = ReadTypedNumber<float>(now.texts[f]);
        if (!value) {
            plan.verdict = AlarmSetVerdict::NotANumber;
            plan.field = field;
            return plan;
        }
        // Fields that were skipped keep 0 here, so a value may be used only where changed is set
        // or for the PV order check.
        values[f] = *value;
    }
    if (pvGroupChanged &&
        !PvLimitsInOrder(values[FieldPvHiHi], values[FieldPvHi], values[FieldPvLo], values[FieldPvLoLo])) {
        plan.verdict = AlarmSetVerdict::IllegalOrder;
        return plan;
    }

    std::vector<AlarmSetStep>& steps = plan.steps;
    const auto setting = [&](Field field, Setting s) {
        if (!changed[field])
            return;
        // A value ReadTypedNumber took is finite: the request is always built.
        steps.push_back({Request{kWriteSetting, *SettingRequest(s, values[field])},
                         Request{kReadSetting, ReadSettingRequest(s)}});
    };
    setting(FieldPvDeadband, Setting::PvAlarmDeadband);
    setting(FieldTemperatureDeadband, Setting::TemperatureAlarmDeadband);
    if (pvEnableChanged)
        steps.push_back({Request{kWriteCode, CodeRequest(Code::PvAlarmEnable, pvEnable)},
                         Request{kReadCode, ReadCodeRequest(Code::PvAlarmEnable)}});
    if (temperatureEnableChanged)
        steps.push_back({Request{kWriteCode, CodeRequest(Code::TemperatureAlarmEnable, temperatureEnable)},
                         Request{kReadCode, ReadCodeRequest(Code::TemperatureAlarmEnable)}});

    // Each changed limit becomes a write step without a read-back, and one read-back step closes
    // the group. With both process limits changed that makes three steps: two writes and one read.
    // A group without changes adds nothing.
    const auto group = [&](const auto& writes, DeviceVariable variable, BYTE unit) {
        bool groupChanged = false;
        for (const LimitWrite& w : writes) {
            if (!changed[w.field])
                continue;
            groupChanged = true;
            steps.push_back({Request{AlarmLimitCommand(w.limit), *AlarmLimitRequest(variable, unit, values[w.field])},
                             std::nullopt});
        }
        if (groupChanged)
            steps.push_back({std::nullopt, LimitsReadBack(variable)});
    };
    // The cast to DeviceVariable is made only for a variable that HasPvLimits accepted.
    if (pvLimits)
        group(kPvWrites, static_cast<DeviceVariable>(shown.pvVariable), shown.pvUnit);
    group(kProcessWrites, DeviceVariable::ProcessTemperature, shown.processUnit);
    group(kElectronicsWrites, DeviceVariable::ElectronicsTemperature, shown.electronicsUnit);
    plan.verdict = AlarmSetVerdict::Write;
    return plan;
}

// Integer division rounds down, and the divisor shrinks so that the value rises within a step: i =
// 1 of n = 4 gives 14, 16, 20 and 25. The last write ends at 100. n must be at least 1, since the
// last term divides by it.
StepProgress ProgressOfStep(int i, int n)
{
    return {100 * i / (n + 3), 100 * i / (n + 2), 100 * i / (n + 1), 100 * i / n};
}

} // namespace llalarm
