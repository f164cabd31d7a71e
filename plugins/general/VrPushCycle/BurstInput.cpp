/*
 * Turns a filled-in burst form into request bytes, and device records into the texts shown.
 * PlanApply checks the form, compares it with the snapshot shown before and fills one byte array
 * per request; an empty array means that request is not needed. A refusal carries an error text
 * and an empty plan. Nothing is sent here and no state is kept between calls.
 */
#include "BurstInput.h"

#include "PushCycleIds.h"

#include "fieldlink/BurstConfigOffsets.h"
#include "global/DeviceFloat.h"
#include "global/TypedNumber.h"
#include "global/UnitSymbols.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace pushcycle {

namespace {

namespace bo = BurstConfigOffset;

// Row i holds code 64 + i. PlanApply turns the chosen row into its code through this table, so the
// order matters to whoever fills the choice from it.
constexpr NumStrPair kClassifications[] = {
    {64, "Temperature"}, {65, "Pressure"}, {66, "Volumetric Flow"}, {67, "Velocity"},
    {68, "Volume"}, {69, "Length"}, {70, "Time"}, {71, "Mass"},
    {72, "Mass Flow"}, {73, "Mass Per Volume"}, {74, "Viscosity"}, {75, "Angular Velocity"},
    {76, "Area"}, {77, "Energy (Work)"}, {78, "Force"}, {79, "Power"},
    {80, "Frequency"}, {81, "Analytical"}, {82, "Capacitance"}, {83, "Emf"},
    {84, "Current"}, {85, "Resistance"}, {86, "Angle"}, {87, "Conductance"},
    {88, "Volume Per Volume"}, {89, "Volume Per Mass"}, {90, "Concentration"}, {91, "Valve Actuator"},
    {92, "Level"}, {93, "Vortex Flow"}, {94, "Mag Flow"}, {95, "Coriolis Flow"},
};
static_assert(std::size(kClassifications) == 32);

// The longest period is 3600 * 32000 = 115200000 ticks, which fits the 32-bit field.
constexpr std::uint32_t kTicksPerSecond = 32000;
constexpr std::uint32_t kMaxPeriodSeconds = 3600;
constexpr char kPercentUnits = 57;

// Leading decimal digits with an optional sign, as _wtoi reads them; 0 when there are none.
long long LeadingInteger(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    long long value = 0;
    // The bound ends the loop before a long run of digits can overflow. The value reached by then
    // is still far above kMaxPeriodSeconds, so such a period is refused.
    for (; i < t.size() && t[i].isDigit() && value < (1LL << 40); ++i)
        value = value * 10 + t[i].digitValue();
    return negative ? -value : value;
}

// Most significant byte first: 32000 goes out as 00 00 7D 00.
void AppendU32(QByteArray& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((v >> shift) & 0xFF));
}


} // namespace

CodeTable ClassificationTable() { return kClassifications; }

QStringList CommandChoices() { return {"1", "2", "3", "9", "48"}; }

QStringList TriggerModes() { return {"Continuous", "Window", "Rising", "Falling", "On-Change"}; }

int TriggerModeRow(int code)
{
    return code >= 0 && code < TriggerModes().size() ? code : -1;
}

QString PeriodText(const HartDevTable& record)
{
    // The division drops part seconds: 48000 ticks show as 1.
    const auto seconds = static_cast<std::uint16_t>(record.u32(bo::UpdatePeriod) / kTicksPerSecond);
    return QString::number(seconds);
}

QString TriggerLevelText(const HartDevTable& record)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits = bits << 8 | record.u8(bo::TriggerLevel + i);
    // Compared as bits because a NaN is unequal even to itself, so a float comparison would never
    // match.
    if (bits == 0x7FA00000u)
        return QStringLiteral("NaN");
    return QString::asprintf("%f", static_cast<double>(std::bit_cast<float>(bits)));
}

bool IsBurstCommandSupported(const QString& text)
{
    // Five digits at most keep toInt in range, and refusing a leading zero leaves one spelling per
    // command: "3" passes, "03" does not.
    if (text.isEmpty() || text.size() > 5 || text.startsWith(u'0'))
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    const int v = text.toInt();
    return (v >= 1 && v <= 3) || v == 9 || v == 33 || v == 48 || (v >= 128 && v <= 253) || (v >= 64768 && v <= 65021);
}

TriggerUnits UnitsOfRangeCode(int unitsCode)
{
    TriggerUnits found;
    // The loop has no early exit, so the last row with this code decides; without a match the
    // result keeps its defaults.
    for (const UnitClassStr& row : ClassUnitSymbolTable) {
        if (row.unit == unitsCode) {
            found.classification = row.classification;
            found.text = QString::fromUtf8(row.str);
        }
    }
    return found;
}

bool IsVariableCommand(const QString& command)
{
    return command == u"1" || command == u"3" || command == u"9" || command == u"33";
}

// Checks run in the order trigger level, period, command, and the first failure returns before a
// byte is planned. Only the float conversion near the end can still refuse after that.
ApplyOutcome PlanApply(const BurstForm& form, const BurstSnapshot& shown, float lowerRange, float upperRange,
                       int unitsCode)
{
    ApplyOutcome out;
    const bool continuous = form.triggerMode == 0;
    if (!continuous) {
        // The trigger level is checked against what the chosen command bursts: a plain decimal
        // number whose whole part lies in the range.
        const std::optional<double> typed = ReadTypedNumber<double>(form.level, {.form = NumberForm::Plain});
        // Truncation lets 100.9 pass as 100 for command 2, while 0.9 becomes 0 and is refused. The
        // level sent is converted from the text again, with its fraction.
        const double level = typed ? std::trunc(*typed) : 0.0;
        if (form.chosenCommand == u"2") {
            if (!typed || level < 1 || level > 100) {
                out.errorText = TxtCommandUnsupported;
                return out;
            }
        } else if (IsVariableCommand(form.chosenCommand)) {
            if (!typed || level < lowerRange || level > upperRange) {
                out.errorText = TxtLevelOutOfRange;
                return out;
            }
        }
    }
    // A negative row, meaning no message is chosen, becomes 0xFF. Each request below carries this
    // byte.
    const BYTE message = form.message < 0 ? 0xFF : static_cast<BYTE>(form.message);

    // An unchanged period is neither checked nor sent, so a value read from the device cannot
    // block Apply.
    const bool periodChanged = form.period != shown.period;
    std::uint32_t seconds = 0;
    if (periodChanged) {
        // Only a whole number of seconds, at most an hour, is written.
        const QString p = form.period.trimmed();
        // Digits only: "+5" is refused here, although LeadingInteger would read it as 5.
        bool ok = !p.isEmpty();
        for (QChar c : p)
            ok = ok && c >= u'0' && c <= u'9';
        const long long value = ok ? LeadingInteger(p) : -1;
        if (!ok || value < 0 || value > kMaxPeriodSeconds) {
            out.errorText = TxtPeriodInvalid;
            out.askYesNo = true;
            return out;
        }
        seconds = static_cast<std::uint32_t>(value);
    }
    if (!IsBurstCommandSupported(form.command)) {
        out.errorText = TxtCommandUnsupported;
        out.askYesNo = true;
        return out;
    }

    BurstPlan& plan = out.plan;
    if (periodChanged) {
        // Nine bytes: message, period, then the one-hour maximum, both in ticks. A period of "10"
        // gives 320000, sent as 00 04 E2 00.
        plan.period.append(static_cast<char>(message));
        AppendU32(plan.period, seconds * kTicksPerSecond);
        AppendU32(plan.period, kMaxPeriodSeconds * kTicksPerSecond);
    }
    bool slotChanged = false;
    for (std::size_t i = 0; i < form.slotTexts.size(); ++i)
        slotChanged = slotChanged || form.slotTexts[i] != shown.slotTexts[i];
    // One changed slot sends all of them, since the request holds the whole set. Here the message
    // byte comes last, not first.
    if (slotChanged) {
        for (const QString& slot : form.slotTexts)
            plan.variables.append(static_cast<char>(LeadingInteger(slot) & 0xFF));
        plan.variables.append(static_cast<char>(message));
    }
    // Planned on every Apply, changed or not. The check above caps the number at 65021, so 16 bits
    // hold it; 64768 goes as FD 00.
    const auto command = static_cast<std::uint16_t>(form.command.toInt());
    plan.command.append(static_cast<char>(command >> 8));
    plan.command.append(static_cast<char>(command & 0xFF));
    plan.command.append(static_cast<char>(message));

    // The units always count as changed, so the trigger is always written (not for command 48).
    if (form.chosenCommand != u"48") {
        const CodeTable classes = ClassificationTable();
        // The form holds a row, the device gets a code: row 1 becomes 65, and a row outside the
        // table becomes 0.
        const int classification = form.classification >= 0 && form.classification < classes.count
            ? classes.GetCode(form.classification) : 0;
        char units = 0;
        if (form.chosenCommand == u"2")
            units = kPercentUnits;
        else if (IsVariableCommand(form.chosenCommand))
            units = static_cast<char>(unitsCode);
        plan.trigger.append(static_cast<char>(message));
        // With no mode selected the code last shown is sent back, so the device's mode is kept.
        plan.trigger.append(static_cast<char>(form.triggerMode < 0 ? shown.triggerModeCode : form.triggerMode));
        plan.trigger.append(static_cast<char>(classification));
        plan.trigger.append(units);
        // Read as "%f" reads it: a text that is no number (a "Continuous" trigger's) goes as 0.
        if (!AppendDeviceFloat(plan.trigger, ReadTypedNumber<float>(form.level).value_or(0.0f))) {
            // Other requests are already filled by now; emptying the plan keeps a refused Apply
            // from being sent in part.
            out.errorText = TxtLevelOutOfRange;
            out.plan = {};
            return out;
        }
    }
    if (form.mode != shown.mode) {
        // Row and wire value run opposite ways: mode 0 is sent as 1, any other as 0.
        plan.control.append(static_cast<char>(form.mode == 0 ? 1 : 0));
        plan.control.append(static_cast<char>(message));
    }
    return out;
}

} // namespace pushcycle
