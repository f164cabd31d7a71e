#pragma once

// Other names by which some pages know the shared tables. Each alias is the same table, not a
// copy. Deliberately absent: VolumeUnitTable, DensityUnitTable and MassFlowUnitTable are also
// used by some pages for the 4-row volume, 6-row density and 4-row output mass-flow lists, but
// here those names are the full lists; such pages use VolumeUnitShortTable,
// DensityUnitShortTable and OutMassUnitTable.

#include "global/HartCommonTables.h"
#include "global/SensorOptionLists.h"
#include "global/UnitSubsets.h"

inline constexpr const auto& TempModuleUnitTable = TemUnitStr;
inline constexpr const auto& TempModuleUnitShortTable = TemUnitShortStr;
inline constexpr const auto& PvTypeTable = PvTypeStr;
inline constexpr const auto& SensorTypeTable22 = SensorTypeTableC;
inline constexpr const auto& SensorTypeTable16 = SensorTypeTableA;
inline constexpr const auto& WiringTable = WireTable;
inline constexpr const auto& ChannelStateTable = SensorFaultTable;
inline constexpr const auto& EnableDisableTable = ColdTemStr;
inline constexpr const auto& WeightUnitTable = MassUnitShortTable;
inline constexpr const auto& TemperatureUnitTable = TempUnitTable;
inline constexpr const auto& MountingSideTable = LeftRightTable;
inline constexpr const auto& PvIsTable = LevelModeTable;
inline constexpr const auto& TrendVariableTable = DisplayVarTable;
inline constexpr const auto& AlarmSelectionTable = AlarmSelectTable;
inline constexpr const auto& VolumeFlowUnitTable = OutVolumeUnitTable;
inline constexpr const auto& StdVolumeFlowUnitTable = OutStdVolumeUnitTable;
