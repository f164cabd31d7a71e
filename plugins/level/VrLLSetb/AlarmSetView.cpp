/*
 * Turns a device record into what the alarm page displays, and lists the requests that fill such a
 * record. MakeAlarmSetView reads the enable bytes, limits, deadbands and units at computed offsets
 * and returns them as texts, marks and unit codes. HasPvLimits steers both MakeAlarmSetView and
 * AlarmSetReadRequests, so the PV's limits are requested under the same condition as they are
 * shown. Nothing here keeps state between calls.
 */
#include "AlarmSetView.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "fieldlink/MakerRecordOffsets.h"
#include "global/TableAliases.h"
#include "global/UnitSubsets.h"

namespace llalarm {

namespace {

using namespace MakerRecordOffset;
using levelcmd::DeviceVariable;

// Four 4-byte floats make one block, and the blocks follow each other in device variable order.
constexpr std::size_t kLimitBlock = 16;
// Within a block of four limits.
constexpr std::size_t kHiAt = 0;
constexpr std::size_t kHiHiAt = 4;
constexpr std::size_t kLoAt = 8;
constexpr std::size_t kLoLoAt = 12;

constexpr BYTE kProcessVariable = static_cast<BYTE>(DeviceVariable::ProcessTemperature);
constexpr BYTE kElectronicsVariable = static_cast<BYTE>(DeviceVariable::ElectronicsTemperature);

QString AlarmFloatText(float value)
{
    // Six decimals are printed, so 1.5 becomes 1.500000.
    return QString::asprintf("%f", static_cast<double>(value));
}

float LimitOf(const HartDevTable& record, BYTE variable, std::size_t at)
{
    // For variable 1 the Lo limit lies 16 * 1 + 8 = 24 bytes into the table.
    return record.f32(FloatTable145 + kLimitBlock * variable + at);
}

} // namespace

EnableBit EnableBitOf(Mark mark)
{
    // The bits do not follow the order of Mark. A PV byte of 0x0C has bits 3 and 2 set, which
    // marks Hi and Hi-Hi; a temperature byte of 0x0A marks both Hi alarms.
    switch (mark) {
    case MarkPvHiHi:
        return {false, 2};
    case MarkPvHi:
        return {false, 3};
    case MarkPvLo:
        return {false, 1};
    case MarkPvLoLo:
        return {false, 0};
    case MarkProcessHi:
        return {true, 3};
    case MarkProcessLo:
        return {true, 2};
    case MarkElectronicsHi:
        return {true, 1};
    default:
        return {true, 0};
    }
}

bool HasPvLimits(BYTE pvVariable)
{
    // One comparison is enough because Level, Interface and Density have the lowest codes, with
    // Density last; a new code below Density would pass as well.
    return pvVariable <= static_cast<BYTE>(DeviceVariable::Density);
}

AlarmSetView MakeAlarmSetView(const HartDevTable& record)
{
    AlarmSetView v;
    v.pvVariable = record.u8(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable);
    v.pvEnable = record.u8(ByteTable132 + static_cast<std::size_t>(levelcmd::Code::PvAlarmEnable));
    v.temperatureEnable = record.u8(ByteTable132 + static_cast<std::size_t>(levelcmd::Code::TemperatureAlarmEnable));
    for (int m = 0; m < MarkCount; ++m) {
        const EnableBit at = EnableBitOf(static_cast<Mark>(m));
        v.marks[m] = (((at.temperature ? v.temperatureEnable : v.pvEnable) >> at.bit) & 1) != 0;
    }
    const auto setting = [&](levelcmd::Setting s) {
        // Settings are 4-byte floats in number order, so setting 11 starts 44 bytes in.
        return record.f32(FloatTable130 + 4 * static_cast<std::size_t>(s));
    };
    v.texts[FieldPvDeadband] = AlarmFloatText(setting(levelcmd::Setting::PvAlarmDeadband));
    v.texts[FieldTemperatureDeadband] = AlarmFloatText(setting(levelcmd::Setting::TemperatureAlarmDeadband));

    // For another PV the four limit texts and the unit text stay empty and the unit code stays 0.
    if (HasPvLimits(v.pvVariable)) {
        const BYTE block = v.pvVariable;
        v.texts[FieldPvHiHi] = AlarmFloatText(LimitOf(record, block, kHiHiAt));
        v.texts[FieldPvHi] = AlarmFloatText(LimitOf(record, block, kHiAt));
        v.texts[FieldPvLo] = AlarmFloatText(LimitOf(record, block, kLoAt));
        v.texts[FieldPvLoLo] = AlarmFloatText(LimitOf(record, block, kLoLoAt));
        v.pvUnit = record.u8(ByteTable145 + block);
        v.pvUnitText = v.pvVariable == static_cast<BYTE>(DeviceVariable::Density)
                           ? CodeTable(DensityUnitShortTable).GetStrByCode(v.pvUnit)
                           : CodeTable(LengthUnitTable).GetStrByCode(v.pvUnit);
    }

    const CodeTable temperatures(TemperatureUnitTable);
    v.texts[FieldProcessHi] = AlarmFloatText(LimitOf(record, kProcessVariable, kHiAt));
    v.texts[FieldProcessLo] = AlarmFloatText(LimitOf(record, kProcessVariable, kLoAt));
    v.processUnit = record.u8(ByteTable145 + kProcessVariable);
    v.processUnitText = temperatures.GetStrByCode(v.processUnit);
    v.texts[FieldElectronicsHi] = AlarmFloatText(LimitOf(record, kElectronicsVariable, kHiAt));
    v.texts[FieldElectronicsLo] = AlarmFloatText(LimitOf(record, kElectronicsVariable, kLoAt));
    v.electronicsUnit = record.u8(ByteTable145 + kElectronicsVariable);
    v.electronicsUnitText = temperatures.GetStrByCode(v.electronicsUnit);
    return v;
}

std::vector<levelcmd::Request> AlarmSetReadRequests(BYTE pvVariable)
{
    using namespace levelcmd;
    // With PV limits this gives 2 + 2 + 1 + 2 = 7 requests, without them 6. The read job's
    // progress scale is laid out for seven after command 50.
    std::vector<Request> out;
    for (Setting s : {Setting::PvAlarmDeadband, Setting::TemperatureAlarmDeadband})
        out.push_back({kReadSetting, ReadSettingRequest(s)});
    for (Code c : {Code::PvAlarmEnable, Code::TemperatureAlarmEnable})
        out.push_back({kReadCode, ReadCodeRequest(c)});
    if (HasPvLimits(pvVariable))
        out.push_back({kReadAlarmLimits, ReadAlarmLimitsRequest(static_cast<DeviceVariable>(pvVariable))});
    for (DeviceVariable v : {DeviceVariable::ProcessTemperature, DeviceVariable::ElectronicsTemperature})
        out.push_back({kReadAlarmLimits, ReadAlarmLimitsRequest(v)});
    return out;
}

} // namespace llalarm
