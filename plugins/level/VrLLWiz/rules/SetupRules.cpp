/*
 * Compares what the device reported with what was selected or typed and builds requests for the
 * differences alone. Each function returns a list or a plan and sends nothing itself, so the
 * caller must keep the order of the requests. Selections go through ChangedCode, typed numbers
 * through DiffFloatString and then ReadTypedNumber. A number that cannot be read empties the whole
 * plan, including requests already queued. The remaining functions order a range, derive alarm
 * limits from it and choose the next step.
 */
#include "rules/SetupRules.h"

#include "rules/CalibrationRules.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "global/NumberText.h"
#include "global/TableAliases.h"
#include "global/TypedNumber.h"
#include "global/VrGlobal.h"

#include <cmath>
#include <utility>

namespace levelwiz {

using levelcmd::Request;

std::optional<BYTE> ChangedCode(CodeTable table, int shownRow, int selectedRow)
{
    // Only the selected row has to be valid. With a shown row of -1, any valid selection counts as
    // a change.
    if (selectedRow < 0 || selectedRow >= table.count || selectedRow == shownRow)
        return std::nullopt;
    const int code = table.GetCode(selectedRow);
    // Compares codes as well as rows, so two rows that carry the same code cause no write.
    if (shownRow >= 0 && shownRow < table.count && table.GetCode(shownRow) == code)
        return std::nullopt;
    return static_cast<BYTE>(code);
}

std::vector<Request> UnitWrites(const UnitRows& shown, const UnitRows& selected)
{
    const std::pair<levelcmd::Code, std::optional<BYTE>> changes[] = {
        {levelcmd::Code::WeightUnit, ChangedCode(WeightUnitTable, shown.weight, selected.weight)},
        {levelcmd::Code::VolumeUnit, ChangedCode(VolumeUnitShortTable, shown.volume, selected.volume)},
        {levelcmd::Code::LengthUnit, ChangedCode(LengthUnitTable, shown.length, selected.length)},
    };
    std::vector<Request> out;
    for (const auto& [code, value] : changes)
        if (value)
            out.push_back({levelcmd::kWriteCode, levelcmd::CodeRequest(code, *value)});
    return out;
}

DimensionPlan DimensionWrites(const DimensionTexts& shown, const DimensionTexts& typed,
                              const std::array<BYTE, kDimensions>& units)
{
    DimensionPlan plan;
    for (int i = 0; i < kDimensions; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Unchanged texts are skipped before parsing, so a shown text that is no number does no
        // harm until it is edited.
        if (DiffFloatString(shown[n], typed[n]) == 0)
            continue;
        const std::optional<float> value = ReadTypedNumber<float>(typed[n]);
        // The index i serves as sub-code, as text position and as unit position, so all three
        // arrays must keep the order weight, volume, length, arm.
        const std::optional<QByteArray> request =
            value ? levelcmd::ParameterRequest(static_cast<levelcmd::Parameter>(i), units[n], *value) : std::nullopt;
        // Drops the writes gathered so far and names the field at fault: a bad length gives index
        // 2 and no writes, even if the weight was fine.
        if (!request)
            return {{}, i};
        plan.writes.push_back({levelcmd::kWriteParameter, *request});
    }
    return plan;
}

RangeValues RangeForAction(Action action, RangeValues range)
{
    // Both comparisons are strict, so equal values are not swapped. Reverse turns upper 10 and
    // lower 2 into upper 2 and lower 10, and Direct turns them back.
    const bool swap = action == Action::Reverse ? range.upper > range.lower : range.lower > range.upper;
    if (swap)
        std::swap(range.upper, range.lower);
    return range;
}

std::vector<Request> PvRangeReads()
{
    return {{levelcmd::kReadVariableAssignments, {}},
            {levelcmd::kReadDynamicVariables, {}},
            {levelcmd::kReadOutputInformation, {}}};
}

std::optional<CodeTable> PvUnitTable(int application)
{
    switch (application) {
    case AppLevel:
    case AppInterface:
        return CodeTable(LengthUnitTable);
    case AppDensity:
        return CodeTable(DensityUnitShortTable);
    default:
        return std::nullopt;
    }
}

QString RangeTextIn(BYTE deviceUnit, float value, BYTE unit)
{
    return QString::asprintf("%.3f", VrGlobal::DevUnitChange(deviceUnit, static_cast<double>(value), unit));
}

RangePlan RangeWrites(const RangeShown& shown, int selectedRow, const QString& upper, const QString& lower)
{
    RangePlan plan;
    // Starts as the device's unit and becomes the selected one on a change, so the range request
    // below carries the unit its texts are meant in.
    BYTE unit = shown.unit;
    if (const std::optional<CodeTable> table = PvUnitTable(shown.application)) {
        const int row = table->GetIndexByCode(shown.unit);
        if (const std::optional<BYTE> code = ChangedCode(*table, row, selectedRow)) {
            unit = *code;
            plan.unitChanged = true;
            // Queued before the range values, which are expressed in the new unit.
            plan.writes.push_back({levelcmd::kWritePvUnits, levelcmd::PvUnitRequest(unit)});
        }
    }
    // One request carries both limits, so a change in either sends both, and both must then be
    // numbers. The texts are compared with those in the device's unit, so texts converted with
    // RangeTextIn normally count as changed too.
    if (DiffFloatString(upper, shown.upper) != 0 || DiffFloatString(lower, shown.lower) != 0) {
        const std::optional<float> upperValue = ReadTypedNumber<float>(upper);
        const std::optional<float> lowerValue = ReadTypedNumber<float>(lower);
        const std::optional<QByteArray> range = upperValue && lowerValue
                                                    ? levelcmd::RangeValuesRequest(unit, *upperValue, *lowerValue)
                                                    : std::nullopt;
        // A fresh plan is returned, so a unit write already queued is dropped and the unit does
        // not change without its range.
        if (!range)
            return {RangeVerdict::NotANumber, {}, false};
        plan.writes.push_back({levelcmd::kWriteRangeValues, *range});
    }
    plan.verdict = plan.writes.empty() ? RangeVerdict::NoChange : RangeVerdict::Write;
    return plan;
}

AlarmDefaults DefaultAlarms(float upper, float lower)
{
    const auto span = static_cast<float>(std::fabs(static_cast<double>(upper) - static_cast<double>(lower)));
    // Starting from the smaller value makes a reverse range work: upper 2 and lower 10 give base 2
    // and span 8, hence limits of 10, 9.6, 2.4 and 2.
    const double base = std::fmin(upper, lower);
    // The values are matched to AlarmDefaults by position, so their order must follow its fields:
    // Hi-Hi, Hi, Lo, Lo-Lo.
    return {
        static_cast<float>(base + span),
        static_cast<float>(base + 0.95 * span),
        static_cast<float>(base + 0.05 * span),
        static_cast<float>(base + 0.0 * span),
    };
}

std::optional<std::vector<Request>> AlarmDefaultWrites(BYTE pvVariable, BYTE pvUnit, const AlarmDefaults& alarms)
{
    using levelcmd::AlarmLimit;
    const std::optional<QByteArray> deadband = levelcmd::SettingRequest(levelcmd::Setting::PvAlarmDeadband, 0.0f);
    std::vector<Request> out{{levelcmd::kWriteSetting, *deadband}};
    const std::pair<AlarmLimit, float> limits[] = {
        {AlarmLimit::HiHi, alarms.hiHi}, {AlarmLimit::Hi, alarms.hi}, {AlarmLimit::Lo, alarms.lo},
        {AlarmLimit::LoLo, alarms.loLo}};
    const auto variable = static_cast<levelcmd::DeviceVariable>(pvVariable);
    for (const auto& [limit, value] : limits) {
        const std::optional<QByteArray> request = levelcmd::AlarmLimitRequest(variable, pvUnit, value);
        // One limit that cannot be encoded discards the deadband and the earlier limits as well.
        if (!request)
            return std::nullopt;
        out.push_back({levelcmd::AlarmLimitCommand(limit), *request});
    }
    return out;
}

CompensationBranch BranchAfterQuestion(int selectedRow, int application, int stepCount)
{
    // A selection of -1 also ends here, with the defaults: tables in use and the step after the
    // question next.
    if (selectedRow != kAnswerNo)
        return {};
    // Index 17 exists only from 18 steps on. In a shorter wizard nextIndex stays -1, which means
    // the step after the question, still without compensation.
    CompensationBranch branch{.useTempComp = false};
    if (application == AppDensity)
        branch.finish = true;
    else if (stepCount > kSgStepIndex)
        branch.nextIndex = kSgStepIndex;
    return branch;
}

} // namespace levelwiz
