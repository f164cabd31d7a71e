/*
 * Turns the device record into the texts the page shows, and the user's entries into request
 * bytes, without touching the device or any control. Reading goes from record offsets through
 * MakeSensorView; writing goes through the two request builders. Verify and CheckBias judge values
 * against a span, and refuse one that is zero or not finite before dividing by it. The functions
 * keep no state, so worker jobs and the page can both call them.
 */
#include "SensorModule.h"

#include "fieldlink/LevelPressureOffsets.h"
#include "global/CodeTable.h"
#include "global/DeviceFloat.h"
#include "global/TypedNumber.h"
#include "global/UnitSubsets.h"
#include "platform/TextConversion.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace cellsetup {

namespace {

namespace off = PressureOffset;

constexpr std::size_t kSerialSize = 9;
constexpr int kPressureTypes = 4;
constexpr int kMakers = 2;
// A fraction of the sensor's span: with a span of 100 the pressure may differ by up to 0.0749.
constexpr double kPressureTolerance = 0.000749;
// An absolute difference in degrees, just under 5, so a difference of exactly 5 fails.
constexpr double kTemperatureTolerance = 4.999999;
constexpr double kBiasLimit = 0.01;
constexpr WORD kUncheckedType = 0xE2D0;

// The sensor block's floats, as the parsers keep them: four after the unit code, then five.
constexpr std::size_t kHigh = off::BlockBValues;
constexpr std::size_t kLow = off::BlockBValues + 4;
constexpr std::size_t kPressure = off::BlockBValues + 8;
constexpr std::size_t kTemperature = off::BlockBValues + 12;
// The five calibration floats start here, four bytes apart, in a different block from the measured
// values.
constexpr std::size_t kZero = off::BlockCValues;

// Verify compares these texts, so changing the number of decimals also changes which typed limits
// match.
QString Fixed3(float value)
{
    return QString::asprintf("%.3f", static_cast<double>(value));
}

// A span a ratio can be taken over: finite and not zero.
bool UsableSpan(float span)
{
    return std::isfinite(span) && span != 0.0f;
}

} // namespace

QString SerialText(const HartDevTable& record)
{
    QByteArray bytes;
    for (std::size_t i = 0; i < kSerialSize; ++i) {
        const BYTE b = record.u8(off::BlockABytes + i);
        // A blank or a zero ends the text, so "12 34" is shown as "12". A serial number filling
        // all nine bytes has no end mark, and the loop bound stops it.
        if (b == ' ' || b == 0)
            break;
        bytes.append(static_cast<char>(b));
    }
    return QString::fromLatin1(bytes);
}

SensorView MakeSensorView(const HartDevTable& record)
{
    SensorView v;
    const int type = record.u8(off::BlockA0);
    const int maker = record.u8(off::BlockA1);
    // A code outside the known ones becomes -1, which a Qt combo box takes as no selection. Type 3
    // stays 3, type 4 gives -1.
    v.pressureType = type < kPressureTypes ? type : -1;
    v.maker = maker < kMakers ? maker : -1;
    v.serial = SerialText(record);
    v.high = Fixed3(record.f32(kHigh));
    v.low = Fixed3(record.f32(kLow));
    v.pressure = Fixed3(record.f32(kPressure));
    v.temperature = Fixed3(record.f32(kTemperature));
    // The order must follow the record: entry k is read from kZero + 4 * k, so factorB, with k =
    // 2, comes from byte 8.
    QString* calibration[] = {&v.zero, &v.factorK, &v.factorB, &v.calibrationUp, &v.calibrationDown};
    for (std::size_t k = 0; k < std::size(calibration); ++k)
        *calibration[k] = Fixed3(record.f32(kZero + 4 * k));
    v.unit = CodeTable(CellSetupUnitTable).GetStrByCode(record.u8(off::BlockB0));
    return v;
}

// Gives 11 bytes: the pressure type, nine bytes of serial number, then the maker.
QByteArray SensorWriteRequest(int pressureType, const QString& serial, int maker)
{
    QByteArray serialBytes = platform::ToLatin1(serial.trimmed()).left(static_cast<int>(kSerialSize));
    // Pads with zeros to the fixed size: "AB12" becomes four characters and five zeros. SerialText
    // stops at the first zero, so it reads back as typed.
    serialBytes.append(QByteArray(static_cast<int>(kSerialSize) - serialBytes.size(), '\0'));
    QByteArray out;
    out.append(static_cast<char>(pressureType));
    out.append(serialBytes);
    out.append(static_cast<char>(maker));
    return out;
}

bool ShowsRangeCalibration(const HartDevTable& record)
{
    return record.u8(DevTableOffset::DeviceRevision) >= 3 && record.u8(DevTableOffset::LongAddress) == 0xE0
        && record.u8(DevTableOffset::LongAddress + 1) == 0xB3;
}

VerifyResult Verify(const HartDevTable& record, const VerifyInput& input)
{
    const float high = record.f32(kHigh);
    const float low = record.f32(kLow);
    // The limits are compared as text with three decimals: 10.0004 in the record matches "10.000",
    // but "10" does not. A mismatch is reported as Fail even when the span is unusable too.
    if (Fixed3(high) != input.high || Fixed3(low) != input.low)
        return VerifyResult::Fail;
    const float span = high - low;
    if (!UsableSpan(span))
        return VerifyResult::SpanUnusable;
    const std::optional<float> pressure = ReadTypedNumber<float>(input.pressure);
    const std::optional<float> temperature = ReadTypedNumber<float>(input.temperature);
    if (!pressure || !temperature)
        return VerifyResult::Fail;
    const float pressureDifference = record.f32(kPressure) - *pressure;
    // With a range of 0 to 100 and 50 typed, a reading of 50.05 gives 0.0005 and passes, while
    // 50.1 gives 0.001 and fails. The absolute span lets a reversed range work as well.
    const double ratio = std::fabs(static_cast<double>(pressureDifference)) / std::fabs(static_cast<double>(span));
    const double temperatureDifference =
        std::fabs(static_cast<double>(record.f32(kTemperature)) - static_cast<double>(*temperature));
    // Written so that a value that is no number fails as well.
    const bool pass = ratio <= kPressureTolerance && temperatureDifference <= kTemperatureTolerance;
    return pass ? VerifyResult::Pass : VerifyResult::Fail;
}

BiasResult CheckBias(int point, float value, const HartDevTable& record, WORD deviceType)
{
    // This type is let through before the limits are looked at, so not even an unusable span stops
    // it.
    if (deviceType == kUncheckedType)
        return BiasResult::Ok;
    const float upper = record.f32(DevTableOffset::TransducerUpper);
    const float lower = record.f32(DevTableOffset::TransducerLower);
    const float span = std::fabs(lower - upper);
    if (!UsableSpan(span))
        return BiasResult::SpanUnusable;
    const float limit = point == 1 ? lower : upper;
    // With limits 0 and 100 and the up limit chosen, 99.2 gives 0.008 and is accepted; 98.5 gives
    // 0.015 and is refused.
    const double bias = std::fabs(static_cast<double>(value - limit)) / static_cast<double>(span);
    if (bias <= kBiasLimit)
        return BiasResult::Ok;
    return point == 1 ? BiasResult::LowTooBig : BiasResult::UpTooBig;
}

std::optional<QByteArray> RangeCorrectRequest(int point, float value)
{
    QByteArray out;
    // The device counts from zero: the low limit, point 1, goes out as 0 and point 2 as 1.
    out.append(static_cast<char>(point - 1));
    // A value that cannot be encoded gives no request at all, so a lone point byte is never sent.
    if (!AppendDeviceFloat(out, value))
        return std::nullopt;
    return out;
}

std::optional<float> PresentValue(const BYTE* data, int count)
{
    if (!data || count != 4)
        return std::nullopt;
    // The most significant byte comes first: 41 20 00 00 gives 10.0. Each byte is widened before
    // the shift, so a high first byte cannot run into the sign bit of an int.
    const std::uint32_t bits = (std::uint32_t(data[0]) << 24) | (std::uint32_t(data[1]) << 16)
        | (std::uint32_t(data[2]) << 8) | data[3];
    const auto value = std::bit_cast<float>(bits);
    // Bit patterns for infinity or no number, such as 7F A0 00 00, are refused here.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace cellsetup
