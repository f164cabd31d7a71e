/*
 * Translates calibration points to and from the device's byte layout, and holds the small
 * calculations around them: stepping, averaging and naming a device. Floats travel most
 * significant byte first in both directions, through FloatAt and AppendFloat.
 */
#include "CalibrateTRules.h"

#include <QtEndian>

#include <bit>

namespace calibratet {
namespace {

constexpr int kSampleBytes = 4;
constexpr int kStoredPointBytes = 10;

float FloatAt(const std::uint8_t* p)
{
    // Reinterprets the bits instead of converting the number: bytes 41 20 00 00 give 10.0.
    return std::bit_cast<float>(qFromBigEndian<quint32>(p));
}

void AppendFloat(QByteArray& out, float value)
{
    char bytes[4];
    qToBigEndian(std::bit_cast<quint32>(value), bytes);
    out.append(bytes, 4);
}

} // namespace

int NextPoint(int point, int pointCount)
{
    // The >= also brings back a point left beyond a reduced count: with 5 points, 3 goes to 4, and
    // both 4 and 7 go to 0.
    return point >= pointCount - 1 ? 0 : point + 1;
}

std::optional<float> Sample(const std::uint8_t* data, int length)
{
    if (length != kSampleBytes)
        return std::nullopt;
    return FloatAt(data);
}

float MeanOfSamples(const float (&s)[calibratepress::kReadingsPerPoint])
{
    return calibratepress::MeanOf({s[0], s[1], s[2], s[3]});
}

QByteArray PointRequest(int pointCount, int point, float standard, float measured)
{
    QByteArray request;
    request.append(static_cast<char>(pointCount));
    request.append(static_cast<char>(point));
    AppendFloat(request, standard);
    AppendFloat(request, measured);
    return request;
}

std::optional<StoredPoint> ReadStoredPoint(const std::uint8_t* data, int length)
{
    if (length != kStoredPointBytes)
        return std::nullopt;
    const int count = data[0];
    if (count < calibratepress::kMinPoints || count > calibratepress::kMaxPoints)
        return std::nullopt;
    // Byte 1 is passed over, so the caller must remember which point it asked for.
    return StoredPoint{count, FloatAt(data + 2), FloatAt(data + 6)};
}

QString DeviceIdText(std::uint64_t id)
{
    return QStringLiteral("%1").arg(id, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace calibratet
