// The level setup wizard's rules on arbitrary values and texts (tag 'U'). Input after the tag:
//   [0..7]   the upper and lower range value, big-endian floats
//   [8]      the PV's application, [9] its unit, [10] its device variable
//   [11]     the PV unit row chosen (0xFF: none)
//   [12..17] the rows of the weight, volume and length units shown, then chosen (0xFF: none)
//   [18]     the action (even: direct), [19] the compensation answer's row (0xFF: none), [20] the
//            wizard's number of steps
//   then, separated by '\n': the upper and lower range texts shown and typed, the four dimension
//   texts shown, the four typed.

#include "FuzzEntries.h"
#include "rules/CalibrationRules.h"
#include "rules/SetupRules.h"

#include "LevelCommandIds.h"

#include "global/TableAliases.h"

#include <QStringList>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using fuzzentries::Check;
using fuzzentries::FloatAt;

using levelcmd::Request;

// Reads the four bytes from at onwards without a bounds check, so each caller checks the size of
// the request's data first.
float FloatIn(const QByteArray& data, int at)
{
    return FloatAt(reinterpret_cast<const std::uint8_t*>(data.constData()) + at);
}

// 0xFF becomes -1, no row. The signed cast also turns 0x80 to 0xFE into -128 to -2, so the rules
// meet other negative rows as well as rows too high for their table.
int Row(std::uint8_t byte)
{
    return byte == 0xFF ? -1 : static_cast<std::int8_t>(byte);
}

void CheckRangeAndAlarms(float upper, float lower, levelwiz::Action action, BYTE variable, BYTE unit)
{
    const levelwiz::RangeValues ordered = levelwiz::RangeForAction(action, {upper, lower});
    // Compared as bit patterns because NaN is not equal to itself: a NaN range value must still
    // count as kept or swapped, and a zero must keep its sign.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    const bool kept = bits(ordered.upper) == bits(upper) && bits(ordered.lower) == bits(lower);
    const bool swapped = bits(ordered.upper) == bits(lower) && bits(ordered.lower) == bits(upper);
    Check(kept || swapped);
    // Written as "not greater" so that equal values and NaN pass. With upper 20 and lower 80,
    // Direct must give upper 80 and lower 20, while Reverse must leave them as they are.
    Check(action == levelwiz::Action::Direct ? !(ordered.lower > ordered.upper) : !(ordered.upper > ordered.lower));

    // The defaults get the range values as entered, not as ordered above, so loLo has to be the
    // smaller one whichever way round they come.
    const levelwiz::AlarmDefaults a = levelwiz::DefaultAlarms(upper, lower);
    const bool finite = std::isfinite(a.hiHi) && std::isfinite(a.hi) && std::isfinite(a.lo) && std::isfinite(a.loLo);
    if (finite) // never above the span: the limits climb from the smaller range value
        Check(a.loLo <= a.lo && a.lo <= a.hi && a.hi <= a.hiHi && a.loLo == std::fmin(upper, lower));
    const std::optional<std::vector<Request>> writes = levelwiz::AlarmDefaultWrites(variable, unit, a);
    // One limit that is not finite holds back all five requests; there is no partial list.
    Check(writes.has_value() == finite);
    if (!writes)
        return;
    // The order counts as well as the set: 147 goes before 146. The first request has five bytes,
    // the others six, which start with the variable and the unit.
    const BYTE commands[] = {131, 147, 146, 148, 149};
    Check(writes->size() == std::size(commands));
    for (std::size_t i = 0; i < writes->size(); ++i) {
        const Request& r = (*writes)[i];
        Check(r.command == commands[i] && r.data.size() == (i == 0 ? 5 : 6));
        if (i > 0)
            Check(static_cast<BYTE>(r.data[0]) == variable && static_cast<BYTE>(r.data[1]) == unit);
    }
}

void CheckRangeWrite(const levelwiz::RangeShown& shown, int row, const QString& upper, const QString& lower)
{
    const levelwiz::RangePlan plan = levelwiz::RangeWrites(shown, row, upper, lower);
    // A plan has requests exactly when its verdict is Write; with any other verdict nothing may be
    // sent.
    Check((plan.verdict == levelwiz::RangeVerdict::Write) == !plan.writes.empty());
    Check(plan.writes.size() <= 2);
    const std::optional<CodeTable> table = levelwiz::PvUnitTable(shown.application);
    // Follows the unit as the requests change it. If 7 is shown and the first request writes 8,
    // the range request after it must carry 8, not 7.
    BYTE unit = shown.unit;
    for (const Request& r : plan.writes) {
        if (r.command == levelcmd::kWritePvUnits) {
            // Only a unit of the application's list, and never the one the device has.
            Check(&r == &plan.writes.front() && plan.unitChanged && table && r.data.size() == 1);
            unit = static_cast<BYTE>(r.data[0]);
            Check(table->GetIndexByCode(unit) >= 0 && unit != shown.unit);
        } else {
            // Nine bytes: the unit, then two floats at offsets 1 and 5.
            Check(r.command == levelcmd::kWriteRangeValues && r.data.size() == 9);
            Check(static_cast<BYTE>(r.data[0]) == unit);
            Check(std::isfinite(FloatIn(r.data, 1)) && std::isfinite(FloatIn(r.data, 5)));
        }
    }
    // The row can be negative or past the end, so it is bounded before GetCode. The converted text
    // is dropped: this call only has to survive any shown unit.
    if (table && row >= 0 && row < table->count)
        (void)levelwiz::RangeTextIn(shown.unit, 1.0f, static_cast<BYTE>(table->GetCode(row)));
}

void CheckUnits(const levelwiz::UnitRows& shown, const levelwiz::UnitRows& chosen)
{
    const CodeTable tables[] = {WeightUnitTable, VolumeUnitShortTable, LengthUnitTable};
    const int rows[] = {chosen.weight, chosen.volume, chosen.length};
    // Starting at 0 and rising strictly, the codes stay within 1 to 3 and none comes twice, which
    // also keeps code - 1 a valid index below.
    int last = 0;
    for (const Request& r : levelwiz::UnitWrites(shown, chosen)) {
        Check(r.command == levelcmd::kWriteCode && r.data.size() == 2);
        const int code = r.data[0];
        Check(code > last && code <= 3);
        last = code;
        const CodeTable table = tables[code - 1];
        // Code 1 goes with the weight row, 2 with volume and 3 with length; the unit written must
        // lead back to the row chosen in that same table.
        Check(table.GetIndexByCode(static_cast<BYTE>(r.data[1])) == rows[code - 1]);
    }
}

void CheckDimensions(const levelwiz::DimensionTexts& shown, const levelwiz::DimensionTexts& typed,
                     const std::array<BYTE, levelwiz::kDimensions>& units)
{
    const levelwiz::DimensionPlan plan = levelwiz::DimensionWrites(shown, typed, units);
    Check(plan.notANumber < levelwiz::kDimensions);
    // One text that is no number stops the whole plan, including the dimensions typed correctly. A
    // negative notANumber means there was none.
    if (plan.notANumber >= 0)
        Check(plan.writes.empty());
    // Starts at -1 because parameter 0 is valid; after that the parameters must rise, so no
    // dimension is written twice.
    int last = -1;
    for (const Request& r : plan.writes) {
        Check(r.command == levelcmd::kWriteParameter && r.data.size() == 6);
        const int parameter = r.data[0];
        Check(parameter > last && parameter < levelwiz::kDimensions);
        last = parameter;
        Check(static_cast<BYTE>(r.data[1]) == units[static_cast<std::size_t>(parameter)]);
        Check(std::isfinite(FloatIn(r.data, 2)));
    }
}

void FuzzSetupWizard(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHead = 21;
    // Bytes 0 to 20 are read without further checks, so a shorter input ends here.
    if (size < kHead)
        return;
    const float upper = FloatAt(data);
    const float lower = FloatAt(data + 4);
    const int application = static_cast<std::int8_t>(data[8]);
    const BYTE unit = data[9];
    const BYTE variable = data[10];
    const auto action = data[18] % 2 == 0 ? levelwiz::Action::Direct : levelwiz::Action::Reverse;

    QStringList texts = QString::fromUtf8(reinterpret_cast<const char*>(data + kHead), static_cast<qsizetype>(size - kHead))
                            .split(QLatin1Char('\n'));
    // Four range texts and twice four dimension texts are indexed below. Missing ones become empty
    // strings, and any beyond the twelfth are ignored.
    while (texts.size() < 12)
        texts.append(QString());

    CheckRangeAndAlarms(upper, lower, action, variable, unit);
    CheckRangeWrite({application, unit, texts[0], texts[1]}, Row(data[11]), texts[2], texts[3]);
    CheckUnits({Row(data[12]), Row(data[13]), Row(data[14])}, {Row(data[15]), Row(data[16]), Row(data[17])});
    // The four dimension units reuse bytes that also serve as unit, variable and rows, so any byte
    // value can turn up as a unit.
    CheckDimensions({texts[4], texts[5], texts[6], texts[7]}, {texts[8], texts[9], texts[10], texts[11]},
                    {data[9], data[10], data[12], data[13]});

    const int steps = data[20];
    const levelwiz::CompensationBranch branch = levelwiz::BranchAfterQuestion(Row(data[19]), application, steps);
    // A jump may only lead to the SG step, and only if the wizard has that many steps; otherwise
    // the index is -1.
    Check(branch.nextIndex == -1 || (branch.nextIndex == levelwiz::kSgStepIndex && branch.nextIndex < steps));
    Check(!branch.finish || (application == levelwiz::AppDensity && !branch.useTempComp));
}

} // namespace

TALVIK_FUZZ_ENTRY('U', FuzzSetupWizard);
