/*
 * Turns a raw device record into the texts the page shows, without touching the page or the
 * device. MakeLevelView picks the fields of the chosen calibration point, decodes each in its own
 * byte order and formats it; PvUnitText supplies the unit.
 */
#include "LevelOpsView.h"

#include "fieldlink/LevelPressureOffsets.h"
#include "global/HartCommonTables.h"
#include "global/VrUnit.h"

#include <bit>
#include <cstdint>

namespace levelops {

namespace {

namespace off = LevelMeterOffset;

// Must match the number of items Localize puts in the display list: codes 0 to 4 are items, and 5
// gives -1.
constexpr int kDisplayCodes = 5;
constexpr int kUnitListRows = 17;

// The high-low values and the period are kept as the device sent them: most significant byte first.
float BigEndianFloat(const HartDevTable& record, std::size_t at)
{
    // Bytes 42 C8 00 00 give the bits 0x42C80000, which is 100.0.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits = (bits << 8) | record.u8(at + i);
    return std::bit_cast<float>(bits);
}

WORD BigEndianWord(const HartDevTable& record, std::size_t at)
{
    return static_cast<WORD>((record.u8(at) << 8) | record.u8(at + 1));
}

QString Fixed(double value, int decimals)
{
    // asprintf ignores the locale, so the decimal separator is a point in every language.
    return QString::asprintf("%.*f", decimals, value);
}

} // namespace

LevelView MakeLevelView(const HartDevTable& record, int point)
{
    LevelView v;
    const int code = record.u8(off::SelectedEntry);
    v.displayCode = code < kDisplayCodes ? code : -1;
    // The calibration points are kept least significant byte first, as the device sends them.
    const std::size_t level = off::CalibrationTable + (point == 1 ? 4 : 0);
    const std::size_t original = point == 1 ? off::SensorOriginal1 : off::SensorOriginal0;
    // The record keeps the level as a fraction: 0.1234 is shown as 12.3.
    v.percentage = Fixed(static_cast<double>(record.f32(level)) * 100.0, 1);
    v.sensorValue = Fixed(record.f32(original), 3);
    // The record counts tenths of a second: bytes 00 7D are 125, shown as 12.5.
    v.period = Fixed(BigEndianWord(record, off::Period) * 0.1, 1);
    v.high = Fixed(BigEndianFloat(record, off::HighValue), 1);
    v.low = Fixed(BigEndianFloat(record, off::LowValue), 1);
    v.unit = PvUnitText(record);
    return v;
}

QString PvUnitText(const HartDevTable& record)
{
    const int unitCode = record.u8(DevTableOffset::PvBlock + DevTableOffset::VarUnit);
    const WORD type = record.u16(DevTableOffset::TypeCode);
    const int row = VrUnit::GetUnitMatrixIndexByCode(unitCode, type);
    // Only rows 0 to 16 are taken from the device type's list; other results fall through to the
    // table by unit code.
    if (row >= 0 && row < kUnitListRows)
        return VrUnit::GetUnitName(row, type);
    const QString text = UnitCodeTableView.GetStrByCode(unitCode);
    return text.isEmpty() ? QStringLiteral("unknown") : text;
}

} // namespace levelops
