/*
 * Turns the state of the page's controls into the device requests that bring the device in line
 * with it. ChangeFlags compares the controls with the shown view, PlanSetupWrite reads the changed
 * numbers, and each change becomes a write followed by the reads that depend on it. The plan is
 * all or nothing: a value that cannot be used gives a verdict and its field, with no writes. The
 * functions here keep no state and touch no controls, so the page supplies everything they
 * compare.
 */
#include "SetupInput.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "global/NumberText.h"
#include "global/TypedNumber.h"

namespace llsetup {

namespace {

using namespace levelcmd;
using levelcmd::Request;

// Flags count from 1 and the arrays from 0, so a flag's array index is flag - 1. The first text
// field has flag 1 and index 0.
constexpr int TextFlag(TextField field) { return field + 1; }
// List flags follow the text flags: with ten text fields the first list has flag 11 and index 10.
constexpr int ListFlag(ListField list) { return int{TextFieldCount} + int{list} + 1; }

// The order in which the changes go out, by flag.
constexpr int kWriteOrder[kChangeFlags] = {
    TextFlag(FieldLength),        TextFlag(FieldWeight),         TextFlag(FieldVolume),
    TextFlag(FieldRodLength),     TextFlag(FieldTorqueRate),     TextFlag(FieldLevelOffset),
    TextFlag(FieldProcessOffset), TextFlag(FieldElectronicsOffset), TextFlag(FieldInputFilter),
    TextFlag(FieldTrendInterval), ListFlag(ListMaterial),        ListFlag(ListTorqueRateUnit),
    ListFlag(ListPvIs),           ListFlag(ListLevelUnit),       ListFlag(ListTemperatureUnit),
    ListFlag(ListMounting),       ListFlag(ListLengthUnit),      ListFlag(ListWeightUnit),
    ListFlag(ListVolumeUnit),     ListFlag(ListTrendVariable),
};

// What a text field writes: its parameter of 129, or its setting of 131.
struct TextTarget {
    // Tells which of the two members below counts; the other is just zero-filled and must not be
    // used.
    bool isSetting;
    Parameter parameter;
    Setting setting;
};

TextTarget TargetOf(TextField field)
{
    switch (field) {
    case FieldLength:
        return {false, Parameter::DisplacerLength, {}};
    case FieldWeight:
        return {false, Parameter::DisplacerWeight, {}};
    case FieldVolume:
        return {false, Parameter::DisplacerVolume, {}};
    case FieldTorqueRate:
        return {false, Parameter::TorqueRate, {}};
    case FieldLevelOffset:
        return {false, Parameter::LevelOffset, {}};
    case FieldProcessOffset:
        return {false, Parameter::ProcessTemperatureOffset, {}};
    case FieldElectronicsOffset:
        return {false, Parameter::ElectronicsTemperatureOffset, {}};
    case FieldRodLength:
        return {false, Parameter::RodLength, {}};
    case FieldInputFilter:
        return {true, {}, Setting::InputFilter};
    // The trend interval is the fallback, so a new text field without a case of its own would be
    // written as that setting.
    default:
        return {true, {}, Setting::TrendInterval};
    }
}

// The list whose unit a parameter is written with; the level offset takes the shown PV unit.
ListField UnitListOf(TextField field)
{
    switch (field) {
    case FieldLength:
    case FieldRodLength:
        return ListLengthUnit;
    case FieldWeight:
        return ListWeightUnit;
    case FieldVolume:
        return ListVolumeUnit;
    case FieldTorqueRate:
        return ListTorqueRateUnit;
    case FieldProcessOffset:
    case FieldElectronicsOffset:
        return ListTemperatureUnit;
    default:
        // The input filter and the trend interval also end here, but TextSequence sends settings
        // without a unit.
        return ListLevelUnit;
    }
}

Request ReadParameter(Parameter p)
{
    return {kReadParameter, ReadParameterRequest(p)};
}

Request ReadCode(Code c)
{
    return {kReadCode, ReadCodeRequest(c)};
}

// The code is cut to one byte, so it has to lie between 0 and 255.
Request WriteCode(Code c, int code)
{
    return {kWriteCode, CodeRequest(c, static_cast<BYTE>(code))};
}

// The sequence of a changed text: its write with the value, then its read-back.
std::optional<std::vector<Request>> TextSequence(TextField field, float value, BYTE unit)
{
    const TextTarget target = TargetOf(field);
    if (target.isSetting) {
        const std::optional<QByteArray> write = SettingRequest(target.setting, value);
        // No request could be built from this value; the caller then gives up the whole plan.
        if (!write)
            return std::nullopt;
        // The write has to be the first element: WriteDevice judges the first exchange of a
        // sequence and treats the rest as read-backs.
        return std::vector<Request>{{kWriteSetting, *write}, {kReadSetting, ReadSettingRequest(target.setting)}};
    }
    const std::optional<QByteArray> write = ParameterRequest(target.parameter, unit, value);
    if (!write)
        return std::nullopt;
    return std::vector<Request>{{kWriteParameter, *write}, ReadParameter(target.parameter)};
}

// The sequence of a changed list with its new code.
std::vector<Request> ListSequence(ListField list, int code)
{
    // Used after changes to the PV assignment or to a unit, which alter how the live values are
    // reported.
    const Request readDynamic{kReadDynamicVariables, {}};
    switch (list) {
    case ListMaterial:
        return {WriteCode(Code::TorqueTubeMaterial, code), ReadCode(Code::TorqueTubeMaterial)};
    case ListTorqueRateUnit:
        // The rate is read again because its number depends on the unit; the other unit lists
        // below do the same for their values.
        return {WriteCode(Code::TorqueRateUnit, code), ReadParameter(Parameter::TorqueRate)};
    case ListPvIs:
        return {{kWriteVariableAssignments, PvAssignmentRequest(static_cast<DeviceVariable>(code))},
                {kReadVariableAssignments, {}},
                readDynamic};
    case ListLevelUnit:
        return {{kWritePvUnits, PvUnitRequest(static_cast<BYTE>(code))}, readDynamic,
                ReadParameter(Parameter::LevelOffset)};
    case ListTemperatureUnit:
        // The unit is written for the process temperature, and both temperature offsets are read
        // back, since both are shown in this one unit.
        return {{kWriteDeviceVariableUnits,
                 DeviceVariableUnitRequest(DeviceVariable::ProcessTemperature, static_cast<BYTE>(code))},
                readDynamic, ReadParameter(Parameter::ProcessTemperatureOffset),
                ReadParameter(Parameter::ElectronicsTemperatureOffset)};
    case ListMounting:
        return {WriteCode(Code::Mounting, code), ReadCode(Code::Mounting)};
    case ListLengthUnit:
        // Displacer length and rod length share this unit, so both are read again.
        return {WriteCode(Code::LengthUnit, code), ReadParameter(Parameter::DisplacerLength),
                ReadParameter(Parameter::RodLength)};
    case ListWeightUnit:
        return {WriteCode(Code::WeightUnit, code), ReadParameter(Parameter::DisplacerWeight)};
    case ListVolumeUnit:
        return {WriteCode(Code::VolumeUnit, code), ReadParameter(Parameter::DisplacerVolume)};
    default:
        return {WriteCode(Code::TrendVariable, code), ReadCode(Code::TrendVariable)};
    }
}

} // namespace

// An empty result means that the field has no limits of its own. A field added here also belongs
// in the page's list of ranged fields, or leaving its edit will not check it.
std::optional<NumberRange> RangeOf(TextField field)
{
    switch (field) {
    case FieldInputFilter:
        return NumberRange{0.0f, 32.0f};
    case FieldElectronicsOffset:
        return NumberRange{-10.0f, 10.0f};
    case FieldTrendInterval:
        return NumberRange{0.2f, 10.0f};
    default:
        return std::nullopt;
    }
}

std::optional<float> ReadSetupNumber(TextField field, const QString& text)
{
    // For a field without a range the rule keeps its default limits.
    TypedNumberRule<float> rule;
    if (const std::optional<NumberRange> range = RangeOf(field)) {
        rule.lowest = range->lowest;
        rule.highest = range->highest;
    }
    return ReadTypedNumber<float>(text, rule);
}

// An empty result covers both text that is no number and a number outside the range. A valid
// number comes back with six decimals: 0.5 gives "0.500000".
std::optional<QString> CheckedRangeText(TextField field, const QString& text)
{
    const std::optional<float> value = ReadSetupNumber(field, text);
    if (!value)
        return std::nullopt;
    return QString::asprintf("%f", static_cast<double>(*value));
}

QString RangeMessage(const QString& format, NumberRange range)
{
    QString text = format;
    // A text written for printf names the limits "%0.3f": they become %1 and %2, in order.
    for (const QLatin1String placeholder : {QLatin1String("%1"), QLatin1String("%2")}) {
        // Each pass replaces the first "%0.3f" still left, so "%0.3f to %0.3f" becomes "%1 to %2".
        // The 5 below is the length of that placeholder. A text that already uses "%1" and "%2"
        // leaves the loop at once.
        const qsizetype at = text.indexOf(QLatin1String("%0.3f"));
        if (at < 0)
            break;
        text.replace(at, 5, placeholder);
    }
    // Limits of 0.2 and 10 appear as "0.200" and "10.000".
    return text.arg(QString::number(range.lowest, 'f', 3), QString::number(range.highest, 'f', 3));
}

std::optional<int> SelectedCode(ListField list, const SetupControls& now)
{
    const int row = now.rows[list];
    if (row < 0)
        return std::nullopt;
    int pvIs = -1;
    // Level unit rows have a meaning just together with a "PV is" choice, so that code is found
    // first. The call goes one level deep, as "PV is" itself does not come this way.
    if (list == ListLevelUnit) {
        const std::optional<int> selectedPv = SelectedCode(ListPvIs, now);
        if (!selectedPv)
            return std::nullopt;
        pvIs = *selectedPv;
    }
    const std::optional<CodeTable> table = ListTable(list, pvIs);
    // A row past the end of the table has no code; this keeps GetCode within its count.
    if (!table || row >= table->count)
        return std::nullopt;
    return table->GetCode(row);
}

std::array<bool, kChangeFlags> ChangeFlags(const SetupView& shown, const SetupControls& now)
{
    std::array<bool, kChangeFlags> flags{};
    for (int f = 0; f < TextFieldCount; ++f)
        flags[f] = DiffFloatString(now.texts[f], shown.texts[f]) != 0;
    for (int l = 0; l < ListFieldCount; ++l) {
        const std::optional<int> code = SelectedCode(static_cast<ListField>(l), now);
        // Codes are compared and not rows. A list without a usable selection counts as unchanged,
        // so an unknown device code shown as an empty list is not overwritten.
        flags[TextFieldCount + l] = code && *code != shown.codes[l];
    }
    return flags;
}

SetupPlan PlanSetupWrite(const SetupView& shown, const SetupControls& now)
{
    SetupPlan plan;
    const std::array<bool, kChangeFlags> flags = ChangeFlags(shown, now);
    bool any = false;
    for (bool f : flags)
        any = any || f;
    if (!any)
        return plan; // NoChange

    // Every changed value is read before anything is built.
    std::array<float, TextFieldCount> values{};
    // Fields are read in TextField order, so with several bad values the first one is reported.
    for (int f = 0; f < TextFieldCount; ++f) {
        if (!flags[f])
            continue;
        const auto field = static_cast<TextField>(f);
        const std::optional<float> value = ReadSetupNumber(field, now.texts[f]);
        if (!value) {
            // The second reading leaves out the limits and so tells the two errors apart: 40 as
            // input filter is a number but above 32, giving OutOfRange, while letters give
            // NotANumber.
            const bool isNumber = RangeOf(field) && ReadTypedNumber<float>(now.texts[f]).has_value();
            plan.verdict = isNumber ? SetupVerdict::OutOfRange : SetupVerdict::NotANumber;
            plan.field = field;
            return plan;
        }
        values[f] = *value;
    }

    // A unit list without a selection: the unit the device reported.
    auto unitOf = [&](ListField list) {
        // The level unit is taken as shown even if the user has picked a new one, because the PV
        // unit is written after the level offset. Other values go out with the newly selected
        // unit.
        const std::optional<int> code = list == ListLevelUnit ? std::nullopt : SelectedCode(list, now);
        return static_cast<BYTE>(code ? *code : shown.codes[list]);
    };
    // Texts come before lists in this order. If length and length unit both change, the length is
    // sent first, already with the new unit code, and the unit's own write follows.
    for (int flag : kWriteOrder) {
        if (!flags[flag - 1])
            continue;
        SetupWrite write{flag, {}};
        if (flag <= TextFieldCount) {
            const auto field = static_cast<TextField>(flag - 1);
            const std::optional<std::vector<Request>> sequence =
                TextSequence(field, values[field], unitOf(UnitListOf(field)));
            if (!sequence) {
                plan.verdict = SetupVerdict::NotANumber;
                plan.field = field;
                // Sequences built before this one are dropped, so a failed plan carries no partial
                // list.
                plan.writes.clear();
                return plan;
            }
            write.exchanges = *sequence;
        } else {
            const auto list = static_cast<ListField>(flag - 1 - TextFieldCount);
            // The code has a value here: ChangeFlags raises a list's flag just when SelectedCode
            // returns one, and the controls have not changed since.
            write.exchanges = ListSequence(list, *SelectedCode(list, now));
        }
        plan.writes.push_back(std::move(write));
    }
    plan.verdict = SetupVerdict::Write;
    return plan;
}

// Gives commands + 2 percentages for change i of n: one before the write, one after each exchange
// and one for the end. With i = 1, n = 2 and two commands they are 20, 25, 33 and 50. The end
// value is 100 * i / n, so the last change ends at 100. At least one change is needed, as n = 0
// would divide by zero.
std::vector<int> ChangeProgress(int i, int n, int commands)
{
    std::vector<int> out;
    for (int k = commands + 1; k >= 0; --k)
        out.push_back(100 * i / (n + k));
    return out;
}

} // namespace llsetup
