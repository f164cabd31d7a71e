// Arbitrary device answers as the level meter and pressure-sensor pages meet them: the record
// fields the parsers fill, a command-183 answer and the texts a user types. Input layout:
//   [0]      bit 0: calibration point shown; bits 1-2: range-correct point (0 to 3)
//   [1..2]   the page's device type (big-endian)
//   then the record's windows in this order: level block 1484-1535, sensor block 2308-2355,
//   transducer limits 176-183, PV unit 69, type code 1536-1537, long address 1-2, revision 10;
//   then four bytes of a range-correct value, then the rest: the 183 answer's data up to the first
//   0xFF, and after it the user's texts, separated by '\n'.

#include "LevelOpsInput.h"
#include "LevelOpsView.h"
#include "SensorModule.h"

#include "fieldlink/HartDevTable.h"
#include "global/TypedNumber.h"

#include <QList>
#include <QString>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    std::size_t Take(std::uint8_t* out, std::size_t n)
    {
        const std::size_t k = std::min(n, size - at);
        std::memcpy(out, data + at, k);
        at += k;
        return k;
    }
    std::uint8_t Byte()
    {
        std::uint8_t b = 0;
        Take(&b, 1);
        return b;
    }
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in{data, size};
    const std::uint8_t flags = in.Byte();
    const WORD pageType = static_cast<WORD>((in.Byte() << 8) | in.Byte());
    HartDevTable record = HartDevTable::Initial();
    const struct {
        std::size_t offset, length;
    } windows[] = {{1484, 52}, {2308, 48}, {176, 8}, {69, 1}, {1536, 2}, {1, 2}, {10, 1}};
    for (const auto& w : windows)
        in.Take(record.data() + w.offset, w.length);
    std::uint8_t valueBytes[4] = {};
    in.Take(valueBytes, 4);
    const float value = std::bit_cast<float>(std::uint32_t(valueBytes[0]) << 24 | std::uint32_t(valueBytes[1]) << 16
                                             | std::uint32_t(valueBytes[2]) << 8 | valueBytes[3]);
    const std::uint8_t* answer = data + in.at;
    std::size_t answerCount = 0;
    while (in.at + answerCount < size && answer[answerCount] != 0xFF)
        ++answerCount;
    const std::size_t textsFrom = std::min(size, in.at + answerCount + 1);
    const QList<QByteArray> texts =
        QByteArray(reinterpret_cast<const char*>(data + textsFrom), static_cast<qsizetype>(size - textsFrom))
            .split('\n');
    auto text = [&](int i) { return i < texts.size() ? QString::fromLatin1(texts[i]) : QString(); };

    const levelops::LevelView level = levelops::MakeLevelView(record, flags & 1);
    Check(level.displayCode >= -1 && level.displayCode <= 4);
    Check(!level.unit.isEmpty());

    const cellsetup::SensorView sensor = cellsetup::MakeSensorView(record);
    Check(sensor.pressureType >= -1 && sensor.pressureType <= 3);
    Check(sensor.maker >= -1 && sensor.maker <= 1);
    Check(sensor.serial.size() <= 9 && !sensor.serial.contains(QLatin1Char(' ')));
    cellsetup::ShowsRangeCalibration(record);

    const cellsetup::VerifyInput typed{text(0), text(1), text(2), text(3)};
    if (cellsetup::Verify(record, typed) == cellsetup::VerifyResult::Pass) {
        const float span = record.f32(2320) - record.f32(2324);
        Check(std::isfinite(span) && span != 0.0f);
        const std::optional<float> pressure = ReadTypedNumber<float>(typed.pressure);
        Check(pressure && std::fabs(double(record.f32(2328) - *pressure)) / std::fabs(double(span)) <= 0.000749);
    }
    const int point = (flags >> 1) & 3;
    if (cellsetup::CheckBias(point, value, record, pageType) == cellsetup::BiasResult::Ok && pageType != 0xE2D0) {
        const float span = std::fabs(record.f32(DevTableOffset::TransducerLower) - record.f32(DevTableOffset::TransducerUpper));
        Check(std::isfinite(span) && span != 0.0f && std::isfinite(value));
    }
    if (const std::optional<float> present = cellsetup::PresentValue(answer, static_cast<int>(answerCount)))
        Check(answerCount == 4 && std::isfinite(*present));
    Check(cellsetup::SensorWriteRequest(sensor.pressureType, text(4), sensor.maker).size() == 11);

    if (const std::optional<float> typedValue = ReadTypedNumber<float>(text(5))) {
        Check(std::isfinite(*typedValue));
        Check(levelops::LinearCalibrationRequest(flags & 1, point & 1, *typedValue, *typedValue)->size() == 8);
        Check(levelops::PeriodRequest(*typedValue).size() == 2);
        Check(levelops::LimitRequest(point & 1, *typedValue)->size() == 5);
    }
    return 0;
}
