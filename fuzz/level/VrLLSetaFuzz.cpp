// The level setup page's entry (tag 'L'): a device record and the texts and rows a user leaves on
// the page, through what the page shows and what Apply decides. Input layout after the tag:
//   [0..8]     the codes of 128 (units of parameters 0-8)          record 852-860
//   [9..44]    the floats of 128 (little-endian)                   record 864-899
//   [45..124]  the floats of 130 (little-endian)                   record 900-979
//   [125..139] the codes of 132                                    record 1240-1254
//   [140..142] PV unit, PV device variable, SV unit                record 69, 84, 89
//   [143..152] the rows of the ten lists (0xFF: none selected)
//   then the ten typed texts, separated by '\n'.

#include "FuzzEntries.h"

#include "SetupInput.h"
#include "SetupView.h"

#include "fieldlink/HartDevTable.h"
#include "fieldlink/MakerRecordOffsets.h"
#include "global/TypedNumber.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

using fuzzentries::Check;

using namespace llsetup;

void FuzzLevelSetup(const std::uint8_t* data, std::size_t size)
{
    using namespace MakerRecordOffset;
    HartDevTable record = HartDevTable::Initial();
    std::size_t at = 0;
    auto copy = [&](std::size_t offset, std::size_t n) {
        const std::size_t k = std::min(n, size - at);
        std::memcpy(record.data() + offset, data + at, k);
        at += k;
    };
    copy(ByteTable128, 9);
    copy(FloatTable128, 36);
    copy(FloatTable130, 80);
    copy(ByteTable132, 15);
    copy(DevTableOffset::PvBlock + DevTableOffset::VarUnit, 1);
    copy(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable, 1);
    copy(DevTableOffset::SvBlock + DevTableOffset::VarUnit, 1);

    const SetupView shown = MakeSetupView(record);
    SetupControls now;
    now.texts = shown.texts;
    for (int l = 0; l < ListFieldCount; ++l) {
        const std::uint8_t row = at < size ? data[at++] : 0xFF;
        now.rows[l] = row == 0xFF ? -1 : row;
    }
    const QStringList typed = QString::fromUtf8(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(size - at))
                                  .split(QLatin1Char('\n'));
    for (int f = 0; f < TextFieldCount && f < typed.size(); ++f)
        now.texts[f] = typed[f];

    for (int f = 0; f < TextFieldCount; ++f) {
        const auto field = static_cast<TextField>(f);
        const std::optional<float> value = ReadSetupNumber(field, now.texts[f]);
        if (value) {
            Check(std::isfinite(*value));
            if (const std::optional<NumberRange> range = RangeOf(field))
                Check(*value >= range->lowest && *value <= range->highest);
        }
        Check(CheckedRangeText(field, now.texts[f]).has_value() == value.has_value());
    }

    const SetupPlan plan = PlanSetupWrite(shown, now);
    Check(plan.verdict == SetupVerdict::Write || plan.writes.empty());
    if (plan.verdict == SetupVerdict::NotANumber || plan.verdict == SetupVerdict::OutOfRange)
        Check(!ReadSetupNumber(plan.field, now.texts[plan.field]));
    static const std::set<int> writes = {129, 131, 133, 51, 44, 53};
    static const std::set<int> reads = {128, 130, 132, 50, 3};
    int lastFlag = 0;
    for (const SetupWrite& w : plan.writes) {
        Check(w.flag >= 1 && w.flag <= kChangeFlags && w.flag != lastFlag);
        lastFlag = w.flag;
        Check(!w.exchanges.empty() && writes.count(w.exchanges.front().command) == 1);
        for (std::size_t i = 1; i < w.exchanges.size(); ++i)
            Check(reads.count(w.exchanges[i].command) == 1);
    }
}

} // namespace

TALVIK_FUZZ_ENTRY('L', FuzzLevelSetup);
