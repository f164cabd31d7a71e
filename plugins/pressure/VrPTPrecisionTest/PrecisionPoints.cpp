/*
 * Works out the precision test's points and texts from a transmitter's range; nothing is kept
 * between calls. ReadRecord fills the range in a DeviceData, over which ApplyEntry then derives a
 * row's percentage, standard pressure and expected current. CollectPoint does the same sums for a
 * single range and adds the error of the PV read, returning the point instead of storing it.
 * EntryAccepted is a separate check that ApplyEntry does not call, so it has to come first.
 */
#include "PrecisionPoints.h"

#include <charconv>
#include <cmath>

namespace precision {

namespace {

constexpr float kLowestFirstPoint = -0.0000001f;

} // namespace

bool HasSpan(float lower, float upper)
{
    // An infinite or NaN end makes the span non-finite and fails here; a reversed range gives a
    // negative span and passes.
    const float span = upper - lower;
    return std::isfinite(span) && span != 0.0f;
}

float TheoreticalCurrent(float percent)
{
    // 0 to 100 % maps onto 4 to 20 mA: 25 % gives 25 * 16 / 100 + 4 = 8 mA.
    return percent * 16.0f / 100.0f + 4.0f;
}

std::optional<Point> CollectPoint(Mode mode, float gridValue, float lower, float upper, float pv)
{
    if (!HasSpan(lower, upper))
        return std::nullopt;
    const float span = upper - lower;
    Point p;
    if (mode == Mode::Percent) {
        p.percent = gridValue;
        p.standard = span * p.percent / 100.0f + lower;
    } else {
        p.standard = gridValue;
        p.percent = (p.standard - lower) / span * 100.0f;
    }
    p.theoreticalCurrent = TheoreticalCurrent(p.percent);
    // The error is in percent of span, not of the reading: on a range of 0 to 200, a PV of 101 at
    // a standard of 100 gives 0.5.
    p.error = (pv - p.standard) / span * 100.0f;
    return p;
}

bool EntryAccepted(Mode mode, int row, float value, std::optional<float> above)
{
    if (row < 0 || row >= kPointCount || !std::isfinite(value))
        return false;
    if (row == 0)
        return !(value < kLowestFirstPoint);
    // Equal neighbours pass, since only a smaller value is refused; without a value above, the row
    // cannot be judged and is refused.
    if (!above || value < *above)
        return false;
    return mode == Mode::Pressure || !(value > 100.0f);
}

bool ApplyEntry(DeviceData& d, Mode mode, int row, float value)
{
    if (row < 0 || row >= kPointCount)
        return false;
    const float span = d.upperRange - d.lowerRange;
    if (mode == Mode::Percent) {
        d.percent[row] = value;
        d.standard[row] = d.percent[row] * span / 100.0f + d.lowerRange;
    } else {
        // Only this mode divides by the span. The check stands before the first store, so a
        // refused entry leaves the point as it was.
        if (!HasSpan(d.lowerRange, d.upperRange))
            return false;
        d.standard[row] = value;
        d.percent[row] = (d.standard[row] - d.lowerRange) / span * 100.0f;
    }
    d.theoreticalCurrent[row] = TheoreticalCurrent(d.percent[row]);
    return true;
}

QString TransferFunctionName(int code)
{
    static const char* const names[] = {"linear", "square_root", "square_root_to_third_power_sup",
                                        "square_root_to_fifth_power_sup", "special_curve", "square"};
    if (code < 0 || code > 5)
        return QStringLiteral("unknown");
    return QString::fromLatin1(names[code]);
}

void ReadRecord(DeviceData& d, const HartDevTable& r)
{
    namespace off = DevTableOffset;
    // The last two of the ID's three bytes, high byte first: 0x12 and 0x34 give 0x1234.
    d.deviceId = static_cast<std::uint16_t>(r.u8(off::DeviceId + 1) << 8 | r.u8(off::DeviceId + 2));
    d.sensorSerial = static_cast<std::uint32_t>(r.u8(off::TransducerSerial)) << 16
        | static_cast<std::uint32_t>(r.u8(off::TransducerSerial + 1)) << 8 | r.u8(off::TransducerSerial + 2);
    d.universalRevision = r.u8(off::UniversalRevision);
    d.softwareRevision = r.u8(off::SoftwareRevision);
    d.hardwareRevision = r.u8(off::HardwareRevision);
    d.damping = r.f32(off::PvDamping);
    d.lowerRange = r.f32(off::PvLowerRange);
    d.upperRange = r.f32(off::PvUpperRange);
    d.function = TransferFunctionName(r.u8(off::PvTransferFunction));
}

QString IdText(std::uint32_t value)
{
    return QStringLiteral("%1(0x%2Hex)").arg(value).arg(QString::number(value, 16).toUpper());
}

QString ReportFileName(std::uint16_t deviceId, const QDateTime& when)
{
    return QStringLiteral("PrecisionTestDatas") + when.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('_')
        + IdText(deviceId) + QStringLiteral(".xlsx");
}

QString ListLine(const QString& format, int address, std::uint64_t serial)
{
    QString line = format;
    // Serial 0xAB12 becomes "00AB12"; a longer one is not cut.
    line.replace(QLatin1String("%06llX"), QStringLiteral("%1").arg(serial, 6, 16, QLatin1Char('0')).toUpper());
    line.replace(QLatin1String("%u"), QString::number(address));
    return line;
}

// As printf's "%.Nf" writes it in the C locale, whose rounding (to the nearest, ties to even on the
// exact binary value) Qt's own formatting does not share; to_chars rounds the same way and asks
// no locale, so a full stop it is under any user's locale.
QString Fixed(float value, int decimals)
{
    // Large enough for any float at the one or three decimals used here: the largest has 39 digits
    // before the point.
    char text[64];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, decimals);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    return QString::fromLatin1(text, static_cast<qsizetype>(result.ptr - text));
}

QString Fixed3(float value)
{
    return Fixed(value, 3);
}

QString DampingText(float value)
{
    return Fixed(value, 1); // "%2.1f": one decimal makes at least three characters, beyond the width
}

} // namespace precision
