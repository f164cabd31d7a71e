/*
 * Builds the fixed list of device requests, sends it over a link, and turns a device record into
 * texts paired with control ids. The two halves meet only in the record: RunRound sends the
 * requests, and MakeTroubleView reads floats at fixed offsets without asking the device anything.
 * A view made before a round shows whatever the record then holds. The request list is the one
 * thing kept between calls.
 */
#include "TroubleLogic.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"
#include "TroubleIds.h"

#include "fieldlink/MakerRecordOffsets.h"
#include "global/CodeTable.h"
#include "global/TableAliases.h"
#include "global/VrGlobal.h"

namespace lltrouble {

namespace {

using levelcmd::DiagnosticGroup;
using levelcmd::Request;
using levelcmd::Setting;
namespace rec = MakerRecordOffset;

constexpr BYTE kPoundsPerCubicInch = 98;
constexpr BYTE kSpecificGravityUnits = 90;

// The settings lie one after another as 4-byte floats, so a setting's number is its index: setting
// 10 is at byte 40 of the table and setting 19 at byte 76.
std::size_t SettingAt(Setting setting)
{
    return rec::FloatTable130 + 4 * static_cast<std::size_t>(setting);
}

QString ValueText(double value)
{
    return QString::asprintf("%f", value);
}

} // namespace

const std::vector<Request>& RoundRequests()
{
    // Built on the first call and kept from then on, so the returned reference stays valid and
    // later rounds send the same list.
    static const std::vector<Request> requests = [] {
        std::vector<Request> out{{levelcmd::kReadWriteCounters, {}}};
        for (DiagnosticGroup group : {DiagnosticGroup::Deflection, DiagnosticGroup::Buoyancy,
                                      DiagnosticGroup::FluidGravities, DiagnosticGroup::Magnetic})
            out.push_back({levelcmd::kReadDiagnosticGroup, levelcmd::DiagnosticGroupRequest(group)});
        for (Setting setting : {Setting::TorqueTubeVoltage, Setting::ReferenceCouplingPoint, Setting::SensorDrive,
                                Setting::FreeTimeRemaining, Setting::RotationAngle})
            out.push_back({levelcmd::kReadSetting, levelcmd::ReadSettingRequest(setting)});
        out.push_back({levelcmd::kReadOutputInformation, {}});
        return out;
    }();
    return requests;
}

bool RunRound(const levelcmd::RequestLink& link)
{
    // GoOn keeps the round going after a failed request, so one unanswered group does not cost the
    // page its other values.
    return levelcmd::SendRequests(link, RoundRequests(), kRoundProgress, levelcmd::OnNoAnswer::GoOn);
}

double GravityInSgu(float poundsPerCubicInch)
{
    // The source unit goes before the value and the target unit after it; swapping them would
    // convert the other way.
    return VrGlobal::DevUnitChange(kPoundsPerCubicInch, poundsPerCubicInch, kSpecificGravityUnits);
}

TroubleView MakeTroubleView(const HartDevTable& record)
{
    TroubleView view;
    view.counters = levelcmd::WriteCountersOf(record.data());
    const float voltage = record.f32(SettingAt(Setting::TorqueTubeVoltage));
    // Offsets step by 4 bytes within a block, one float each. Of the block at Memory03100050,
    // bytes 0 and 12 are taken here; the floats at 4 and 8 are the fluid gravities, which need a
    // unit change first and are added below.
    const std::pair<int, std::size_t> floats[] = {
        {IdFreeTime, SettingAt(Setting::FreeTimeRemaining)},
        {IdSensorDrive, SettingAt(Setting::SensorDrive)},
        {IdReferenceCouplingPoint, SettingAt(Setting::ReferenceCouplingPoint)},
        {IdDegreesCurrent, SettingAt(Setting::RotationAngle)},
        {IdDegreesNew, rec::Memory03100030},
        {IdDryDegrees, rec::Memory03100030 + 4},
        {IdBuoyancy, rec::Memory03100030 + 8},
        {IdRcorPerLength, rec::Memory03100030 + 12},
        {IdApparentGravity, rec::Memory03100040},
        {IdVolumeTimesDensity, rec::Memory03100040 + 4},
        {IdPvNormalised, rec::Memory03100040 + 8},
        {IdPvAbsolute, rec::Memory03100040 + 12},
        {IdProcv, rec::Memory03100050},
        {IdRcor, rec::Memory03100050 + 12},
        {IdMagneticCorrection, rec::Memory03080060 + 4},
    };
    // One reading fills two edits, one among the monitors and one among the quantities.
    view.values.push_back({IdMonitorVoltage, ValueText(voltage)});
    view.values.push_back({IdTorqueTubeVoltage, ValueText(voltage)});
    for (const auto& [control, at] : floats)
        view.values.push_back({control, ValueText(record.f32(at))});
    view.values.push_back({IdUpperGravity, ValueText(GravityInSgu(record.f32(rec::Memory03100050 + 4)))});
    view.values.push_back({IdLowerGravity, ValueText(GravityInSgu(record.f32(rec::Memory03100050 + 8)))});
    view.alarmRow = CodeTable(AlarmSelectionTable).GetIndexByCode(record.u8(DevTableOffset::PvAlarmSelection));
    return view;
}

std::optional<int> AlarmJumperTextId(int alarmRow)
{
    // Row -1, from a code without a row, ends here, as does a row past the table's end. Row 2
    // passes and gives 160002, the text "Hold Last Output Value".
    if (alarmRow < 0 || alarmRow >= CodeTable(AlarmSelectionTable).count)
        return std::nullopt;
    return TxtFirstAlarmSelection + alarmRow;
}

} // namespace lltrouble
