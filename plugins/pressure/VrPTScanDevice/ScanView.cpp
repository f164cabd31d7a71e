/*
 * Turns a device record into what the scan page shows and logs, without touching a widget.
 * ReadScanValues copies the numbers and units out of the record, and the page passes them on to
 * the unit and log functions. The rows, labels and fixed units depend on the type code, compared
 * with the lists below; a code found in none of them gets the general labels and the record's own
 * units.
 */
#include "ScanView.h"

#include "ScanDeviceIds.h"

#include "global/UnitSymbolLookup.h"

namespace scandevice {

namespace {

constexpr WORD kFlowType = 0xE0D1;
constexpr WORD kPressureType = 0xE0B3;
constexpr WORD kTemperatureTypes[] = {0xE309, 0xE3D0, 0xE40A, 0xE4A6};
constexpr WORD kPressureSvTypes[] = {0xE0CF, 0xE0D0, 0xE2D0, 0xE4A7};
// Written in decimal: 57523 is 0xE0B3, the same code as kPressureType.
constexpr WORD kTypesWithoutColdJunction[] = {57523, 57734, 57736};
constexpr WORD kRussian = 1049;

template <std::size_t N>
bool OneOf(WORD code, const WORD (&list)[N])
{
    for (WORD w : list)
        if (w == code)
            return true;
    return false;
}

// The block argument is the byte offset of one variable's block in the record.
QString UnitOf(const HartDevTable& record, std::size_t block)
{
    return QString::fromUtf8(GetUnitStrByCode(Variable::FromBlock(record.data() + block), 0));
}

QString LocalTime(std::time_t when, const char* format)
{
    std::tm local{};
    localtime_r(&when, &local);
    // Zero-filled, so a result that does not fit still leaves a terminated text.
    char text[64] = {};
    std::strftime(text, sizeof text, format, &local);
    return QString::fromLatin1(text);
}

} // namespace

ScanValues ReadScanValues(const HartDevTable& record)
{
    namespace o = DevTableOffset;
    ScanValues v;
    v.pv = record.f32(o::PvBlock + o::VarValue);
    v.current = record.f32(o::PvBlock + o::VarLoopCurrent);
    v.percent = record.f32(o::PvBlock + o::VarPercentOfRange);
    v.sv = record.f32(o::SvBlock + o::VarValue);
    v.tv = record.f32(o::TvBlock + o::VarValue);
    v.qv = record.f32(o::QvBlock + o::VarValue);
    v.coldJunction = record.f32(kColdJunctionOffset);
    v.variableCount = record.u8(o::DynamicVariableCount);
    v.pvUnit = UnitOf(record, o::PvBlock);
    v.svUnit = UnitOf(record, o::SvBlock);
    v.tvUnit = UnitOf(record, o::TvBlock);
    v.qvUnit = UnitOf(record, o::QvBlock);
    return v;
}

// The rules add up. A type 0xE309 without configuration loses the cold junction, TV and QV rows,
// and SV as well unless the language is 1049.
HiddenRows RowsHiddenForType(WORD typeCode, WORD languageId, bool hasConfiguration)
{
    HiddenRows h;
    h.coldJunction = OneOf(typeCode, kTypesWithoutColdJunction) || !hasConfiguration;
    if (OneOf(typeCode, kTemperatureTypes)) {
        h.sv = languageId != kRussian;
        h.tvAndQv = true;
    }
    return h;
}

// Returns text ids, not texts, so the caller can look them up again after a language change.
RowLabelTexts RowLabelsForType(WORD typeCode)
{
    if (typeCode == kPressureType)
        return {TxtPv, TxtSvOther};
    if (typeCode == kFlowType)
        return {TxtPvFlow, TxtSvFlow};
    // For these types the second variable is labelled as the cold junction temperature, which fits
    // the fixed °C of SvUnitForType.
    if (OneOf(typeCode, kTemperatureTypes))
        return {TxtPv, TxtColdTemp};
    if (OneOf(typeCode, kPressureSvTypes))
        return {TxtPv, TxtSv};
    return {TxtPvOther, TxtSvOther};
}

QString SvUnitForType(WORD typeCode, const ScanValues& values)
{
    if (typeCode == kFlowType)
        return QStringLiteral("m/s");
    if (OneOf(typeCode, kTemperatureTypes))
        return QStringLiteral("°C");
    // With one dynamic variable the unit stays empty, even if the record's SV block holds a unit
    // code.
    return values.variableCount < 2 ? QString() : values.svUnit;
}

QString PvUnitText(const ScanValues& values)
{
    return values.pvUnit.isEmpty() ? QStringLiteral("unknown") : values.pvUnit;
}

QString LogFileName(int address, std::time_t when)
{
    // Address 7 begins the name with N07_. The time goes down to the second, so scans started in
    // different seconds get different names.
    return QString::asprintf("N%02d_", address) + LocalTime(when, "%m%d%y%H%M%S") + QStringLiteral(".log");
}

// The SV is a parameter of its own because the page logs the last one that was not zero, which can
// differ from values.sv.
QByteArray LogLine(std::time_t when, int address, const ScanValues& values, const QString& pvUnit, float sv)
{
    // The unit is joined on outside the format, so a percent sign in it is taken as text.
    const QString line = LocalTime(when, "%m/%d/%y %H:%M:%S") + QStringLiteral(":")
        + QString::asprintf("Polling->%02d, PV->%f ", address, double(values.pv)) + pvUnit
        + QString::asprintf(", I->%f mA, Percent->%f %%, SV->%f C ", double(values.current), double(values.percent),
                            double(sv))
        + QStringLiteral("\r\n");
    return line.toUtf8();
}

QString ValueText(float value)
{
    // A value such as 0.0000004 comes out as 0.000000, which the page then treats as zero.
    return QString::asprintf("%.6f", double(value));
}

} // namespace scandevice
