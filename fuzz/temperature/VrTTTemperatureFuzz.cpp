// The PV settings checks of the earliest temperature transmitters' page on arbitrary input: the
// Apply check on the texts shown and typed, the unit list of a record's long address and the
// range-end bias. Input: two unit bytes, two PV type bytes, a point byte, three floats (value,
// lower, upper; big-endian), then the six texts (shown and typed damping, upper, lower), each
// ended by a zero byte.

#include "FuzzEntries.h"
#include "PvSettingChecks.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace tempcmd;

namespace {

using fuzzentries::Check;
using fuzzentries::FloatAt;

QString NextText(const std::uint8_t*& p, const std::uint8_t* end)
{
    const std::uint8_t* stop = static_cast<const std::uint8_t*>(std::memchr(p, 0, static_cast<std::size_t>(end - p)));
    if (!stop)
        stop = end;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(p), static_cast<int>(stop - p));
    p = stop < end ? stop + 1 : end;
    return text;
}

void FuzzPvSettings(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHead = 5 + 12;
    if (size < kHead)
        return;
    HartDevTable record = HartDevTable::Initial();
    record.setU8(DevTableOffset::LongAddress, data[0]);
    record.setU8(DevTableOffset::LongAddress + 1, data[1]);
    const int count = PvUnitCount(record);
    Check(count == kTemperatureModuleUnits || count == kAllPvUnits);
    Check(!PvUnitName(data[0]).isEmpty());

    PvSettings shown;
    PvSettings typed;
    shown.unitCode = PvUnitCodeAt(static_cast<std::int8_t>(data[0]), count);
    typed.unitCode = PvUnitCodeAt(static_cast<std::int8_t>(data[1]), count);
    shown.pvType = static_cast<std::int8_t>(data[2]);
    typed.pvType = static_cast<std::int8_t>(data[3]);
    const int point = data[4] % 3;
    const float value = FloatAt(data + 5);
    const float lower = FloatAt(data + 9);
    const float upper = FloatAt(data + 13);
    const std::uint8_t* p = data + kHead;
    const std::uint8_t* end = data + size;
    for (QString* text : {&shown.damping, &typed.damping, &shown.upper, &typed.upper, &shown.lower, &typed.lower})
        *text = NextText(p, end);

    const PvApplyCheck check = CheckPvApply(shown, typed);
    const PvChanges& c = check.changes;
    if (check.verdict == PvApplyVerdict::Write) {
        Check(c.damping || c.Range() || c.unit || c.pvType);
        Check(!(c.unit && c.Range()));
        Check(typed.unitCode >= 0 || !c.unit);
        if (c.damping) {
            const std::optional<float> damping = ReadDamping(typed.damping);
            Check(damping && *damping >= 0.0f && *damping <= kMostDamping);
        }
    }
    if (check.verdict == PvApplyVerdict::NoChanges)
        Check(!c.damping && !c.Range() && !c.unit && !c.pvType);

    if (point == 0)
        return;
    if (CheckRangeEndBias(point, value, lower, upper) == RangeEndBias::Ok) {
        const double span = std::fabs(double(upper) - lower);
        const double end = point == 1 ? lower : upper;
        Check(span > 0.0 && std::isfinite(span) && std::isfinite(value));
        Check(std::fabs(value - end) <= 0.01 * span * (1 + 1e-12));
    }
}

} // namespace

TALVIK_FUZZ_ENTRY('Q', FuzzPvSettings);
