// The level alarm settings page's entry (tag 'V'): a device record, the marks and the texts a user
// leaves on the page, through what the page shows and what Apply decides. Input layout after the
// tag:
//   [0]        PV device variable                                  record 84
//   [1..8]     the deadbands, settings 11 and 12 (little-endian)   record 944-951
//   [9..10]    the enable bytes, codes 8 and 9                     record 1248-1249
//   [11..90]   the limits of 145 (little-endian)                   record 1320-1399
//   [91..95]   the units of the limits                             record 1400-1404
//   [96]       the eight marks, bit m for mark m
//   then the ten typed texts, separated by '\n'.

#include "FuzzEntries.h"

#include "AlarmSetInput.h"
#include "AlarmSetView.h"

#include "LevelCommandIds.h"

#include "fieldlink/HartDevTable.h"
#include "fieldlink/MakerRecordOffsets.h"
#include "global/TypedNumber.h"

#include <QStringList>

#include <cstdlib>
#include <cstring>

namespace {

using namespace llalarm;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void FuzzLevelAlarmSet(const std::uint8_t* data, std::size_t size)
{
    using namespace MakerRecordOffset;
    HartDevTable record = HartDevTable::Initial();
    std::size_t at = 0;
    auto copy = [&](std::size_t offset, std::size_t n) {
        const std::size_t k = std::min(n, size - at);
        std::memcpy(record.data() + offset, data + at, k);
        at += k;
    };
    copy(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable, 1);
    copy(FloatTable130 + 4 * 11, 8);
    copy(ByteTable132 + 8, 2);
    copy(FloatTable145, 80);
    copy(ByteTable145, 5);

    const AlarmSetView shown = MakeAlarmSetView(record);
    AlarmSetControls now{shown.texts, shown.marks};
    const std::uint8_t marks = at < size ? data[at++] : 0;
    for (int m = 0; m < MarkCount; ++m)
        now.marks[m] = ((marks >> m) & 1) != 0;
    const QStringList typed =
        QString::fromUtf8(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(size - at))
            .split(QLatin1Char('\n'));
    for (int f = 0; f < FieldCount && f < typed.size(); ++f)
        now.texts[f] = typed[f];

    for (bool temperature : {false, true}) {
        const BYTE asRead = temperature ? shown.temperatureEnable : shown.pvEnable;
        Require((PackEnableByte(asRead, now.marks, temperature) & 0xF0) == (asRead & 0xF0));
    }

    const AlarmSetPlan plan = PlanAlarmSetWrite(shown, now);
    Require(plan.verdict == AlarmSetVerdict::Write || plan.steps.empty());
    if (plan.verdict == AlarmSetVerdict::NotANumber)
        Require(!ReadTypedNumber<float>(now.texts[plan.field]));
    if (plan.verdict == AlarmSetVerdict::Write)
        Require(!plan.steps.empty() && plan.steps.front().write.has_value());
    for (const AlarmSetStep& step : plan.steps) {
        Require(step.write || step.readBack);
        if (!step.write)
            Require(step.readBack->command == levelcmd::kReadAlarmLimits);
        // Limits go only to a PV of its own or to the two temperatures.
        if (step.write && step.write->command >= levelcmd::kWriteHiLimit) {
            const BYTE variable = static_cast<BYTE>(step.write->data.at(0));
            Require(variable == 3 || variable == 4 || (HasPvLimits(shown.pvVariable) && variable == shown.pvVariable));
        }
    }
}

} // namespace

TALVIK_FUZZ_ENTRY('V', FuzzLevelAlarmSet);
