/*
 * Turns a device record into what the level setup page shows, and ties each list of the page to
 * its code table. SetupReadRequests names the requests of the page's read; MakeSetupView then
 * takes ten floats and ten codes out of the record at fixed offsets. Both offset tables are
 * indexed by the TextField and ListField enums, so table and enum must keep the same order. The
 * "PV is" code decides which table the level unit uses, and therefore has to be known before a
 * level unit can be turned into a text or a row.
 */
#include "SetupView.h"

#include "SetupIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "fieldlink/MakerRecordOffsets.h"
#include "global/TableAliases.h"

namespace llsetup {

namespace {

using namespace MakerRecordOffset;

// Codes of the "PV is" list as they stand in the record; LevelUnitTable compares against them.
constexpr int kLevel = 0;
constexpr int kInterface = 1;
constexpr int kDensity = 2;

// Record offsets of the ten floats, in TextField order: parameters of 128, settings of 130.
constexpr std::size_t kTextOffsets[TextFieldCount] = {
    FloatTable128 + 4 * 2, // displacer length
    FloatTable128 + 4 * 0, // displacer weight
    FloatTable128 + 4 * 1, // displacer volume
    FloatTable128 + 4 * 8, // torque rate
    FloatTable128 + 4 * 4, // level offset
    FloatTable128 + 4 * 6, // process-temperature offset
    FloatTable128 + 4 * 7, // electronics-temperature offset
    FloatTable128 + 4 * 3, // rod length
    FloatTable130 + 4 * 9, // input filter
    FloatTable130 + 4 * 1, // trend interval
};

// Record offsets of the ten codes, in ListField order.
constexpr std::size_t kCodeOffsets[ListFieldCount] = {
    ByteTable132 + 0,                                        // torque-tube material
    ByteTable128 + 8,                                        // torque-rate unit
    DevTableOffset::PvBlock + DevTableOffset::VarUnit,       // level unit: the PV unit
    DevTableOffset::SvBlock + DevTableOffset::VarUnit,       // temperature unit: the SV unit
    ByteTable132 + 4,                                        // mounting side
    ByteTable128 + 2,                                        // length unit
    ByteTable128 + 0,                                        // weight unit
    ByteTable128 + 1,                                        // volume unit
    ByteTable132 + 10,                                       // trend variable
    DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable, // "PV is"
};

// Gives six decimals: 0.5 becomes "0.500000", and a value below half a millionth shows as
// "0.000000".
QString FloatText(float value)
{
    return QString::asprintf("%f", static_cast<double>(value));
}

} // namespace

std::optional<CodeTable> LevelUnitTable(int pvIs)
{
    if (pvIs == kLevel || pvIs == kInterface)
        return CodeTable(LengthUnitTable);
    if (pvIs == kDensity)
        return CodeTable(DensityUnitShortTable);
    // With any other code there is no table, so RowOfCode returns -1 for the level unit and
    // MakeSetupView leaves levelUnit empty.
    return std::nullopt;
}

// pvIs counts only for ListLevelUnit; for the other lists its value makes no difference.
std::optional<CodeTable> ListTable(ListField list, int pvIs)
{
    switch (list) {
    case ListMaterial:
        return CodeTable(TorqueTubeMaterialTable);
    case ListTorqueRateUnit:
        return CodeTable(TorqueRateUnitTable);
    case ListLevelUnit:
        return LevelUnitTable(pvIs);
    case ListTemperatureUnit:
        return CodeTable(TemperatureUnitTable);
    case ListMounting:
        return CodeTable(MountingSideTable);
    case ListLengthUnit:
        return CodeTable(LengthUnitTable);
    case ListWeightUnit:
        return CodeTable(WeightUnitTable);
    case ListVolumeUnit:
        return CodeTable(VolumeUnitShortTable);
    case ListTrendVariable:
        return CodeTable(TrendVariableTable);
    case ListPvIs:
        return CodeTable(PvIsTable);
    // Listed in place of a default, so that a compiler can warn when a new list has no case here.
    case ListFieldCount:
        break;
    }
    return std::nullopt;
}

// The texts of a list have consecutive ids from this first one, for example kPvIsTexts + 0 to + 2.
// A caller must test for 0 before adding an offset.
int FirstGlobalTextId(ListField list)
{
    switch (list) {
    case ListMounting:
        return kMountingTexts;
    case ListPvIs:
        return kPvIsTexts;
    case ListTrendVariable:
        return kTrendVariableTexts;
    default:
        return 0;
    }
}

int RowOfCode(ListField list, int code, int pvIs)
{
    const std::optional<CodeTable> table = ListTable(list, pvIs);
    return table ? table->GetIndexByCode(code) : -1;
}

std::vector<levelcmd::Request> SetupReadRequests()
{
    using namespace levelcmd;
    std::vector<Request> out;
    // Eight parameters, two settings, seven codes and the two requests at the end make 19. A value
    // added to the page needs its request here as well, or the record is not refreshed for it.
    for (Parameter p : {Parameter::DisplacerWeight, Parameter::DisplacerVolume, Parameter::DisplacerLength,
                        Parameter::RodLength, Parameter::LevelOffset, Parameter::ProcessTemperatureOffset,
                        Parameter::ElectronicsTemperatureOffset, Parameter::TorqueRate})
        out.push_back({kReadParameter, ReadParameterRequest(p)});
    for (Setting s : {Setting::TrendInterval, Setting::InputFilter})
        out.push_back({kReadSetting, ReadSettingRequest(s)});
    for (Code c : {Code::TorqueTubeMaterial, Code::WeightUnit, Code::VolumeUnit, Code::LengthUnit, Code::Mounting,
                   Code::TrendVariable, Code::TorqueRateUnit})
        out.push_back({kReadCode, ReadCodeRequest(c)});
    // The last two carry no data bytes. The codes taken from the PV and SV blocks (level unit,
    // temperature unit and "PV is") are in none of the loops above; they depend on these two
    // reads.
    out.push_back({kReadVariableAssignments, {}});
    out.push_back({kReadDynamicVariables, {}});
    return out;
}

SetupView MakeSetupView(const HartDevTable& record)
{
    SetupView v;
    // The offset arrays have a fixed size, so an entry left out would still compile and read
    // offset 0 of the record.
    for (int f = 0; f < TextFieldCount; ++f)
        v.texts[f] = FloatText(record.f32(kTextOffsets[f]));
    for (int l = 0; l < ListFieldCount; ++l)
        v.codes[l] = record.u8(kCodeOffsets[l]);
    // The unit texts come from the codes just copied, so the loop above has to run first.
    v.lengthUnit = CodeTable(LengthUnitTable).GetStrByCode(v.codes[ListLengthUnit]);
    v.weightUnit = CodeTable(WeightUnitTable).GetStrByCode(v.codes[ListWeightUnit]);
    v.volumeUnit = CodeTable(VolumeUnitShortTable).GetStrByCode(v.codes[ListVolumeUnit]);
    v.temperatureUnit = CodeTable(TemperatureUnitTable).GetStrByCode(v.codes[ListTemperatureUnit]);
    if (const std::optional<CodeTable> levelUnits = LevelUnitTable(v.codes[ListPvIs]))
        v.levelUnit = levelUnits->GetStrByCode(v.codes[ListLevelUnit]);
    return v;
}

} // namespace llsetup
