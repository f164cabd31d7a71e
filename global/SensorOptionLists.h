#pragma once

// The program's own code lists: temperature sensor types, dual-sensor PV sources, sensor,
// display and level options, pressure-transmitter construction lists, sensor range codes and
// text constants that several deliverables compare against.

#include "global/CodeTable.h"
#include "global/NumStrPair.h"

// Temperature sensor types. Codes run 1, 2, 3 ... in row order, except in E, where code 35
// ("0_20000R") stands at index 24.
extern const NumStrPair SensorTypeTableA[16];
extern const NumStrPair SensorTypeTableB[15];
// Index 0 and 1 are the resistance inputs and index 12 the millivolt input: a page splits its
// combo boxes on these indexes.
extern const NumStrPair SensorTypeTableC[22];
extern const NumStrPair SensorTypeTableD[34];
extern const NumStrPair SensorTypeTableE[35];
extern const NumStrPair SensorTypeTableF[33];
extern const NumStrPair SensorTypeTableG[23];
extern const NumStrPair SensorTypeTableH[19];
extern const NumStrPair SensorTypeTableI[17];
extern const NumStrPair SensorTypeTableJ[19];

// Source of the primary variable of dual-sensor transmitters.
extern const char* const PvTypeStr[7];
extern const int PvTypeCode[7];

extern const NumStrPair SensorFaultTable[6];
extern const NumStrPair WireTable[3];
extern const char* const ColdTemStr[2];
extern const int ColdTemCode[2];  // {1, 0}: "Enable" is code 1
extern const NumStrPair TorqueTubeMaterialTable[14];

extern const NumStrPair DisplayModeTable[6];
extern const NumStrPair DigitsTable[4];
extern const NumStrPair DisplayVarTable[4];
extern const NumStrPair DisplayLinesTable[3];
extern const NumStrPair LeftRightTable[2];
extern const NumStrPair InstalledTable[2];
extern const NumStrPair LevelModeTable[3];
extern const NumStrPair ActionTable[2];
extern const NumStrPair YesNoTable[2];

// Pressure-transmitter construction lists, each as a table and as a texts-only array.
extern const NumStrPair ProcessConnectionTable[25];
extern const char* const ProcessConnectionStr[25];
extern const NumStrPair ConnectionMaterialTable[6];
extern const char* const ConnectionMaterialStr[6];
extern const NumStrPair ORingMaterialTable[9];
extern const char* const ORingMaterialStr[9];
extern const NumStrPair DrainVentMaterialTable[6];
extern const char* const DrainVentMaterialStr[6];
extern const NumStrPair SealTypeTable[17];
extern const char* const SealTypeStr[17];
extern const NumStrPair SealFillFluidTable[16];
extern const char* const SealFillFluidStr[16];
extern const NumStrPair SealCountTable[4];
extern const char* const SealCountStr[4];
extern const NumStrPair SealIsolatorTable[9];
extern const char* const SealIsolatorStr[9];
extern const NumStrPair SensorFillFluidTable[16];
extern const char* const SensorFillFluidStr[16];
extern const NumStrPair SensorDiaphragmTable[9];
extern const char* const SensorDiaphragmStr[9];
extern const NumStrPair PressureTypeTable[3];
extern const char* const PressureTypeStr[3];

// Sensor range codes and, at the same position, their range values.
extern const char* const MeaCodeStr[10];
extern const char* const MeaValueStr[10];

// Configuration names of device models: Device's type table hands them out and the main
// program's plug-in table is keyed by them, so both compare against these definitions.
inline constexpr char ModelKW5530[] = "KW5530";
inline constexpr char ModelKW5530VRACT[] = "KW5530VRACT";
inline constexpr char ModelKW5530ACTVORK[] = "KW5530ACTVORK";
inline constexpr char ModelJ904[] = "J904";
inline constexpr char ModelKWX5530[] = "KWX5530";
inline constexpr char ModelKWX5530_QDL[] = "KWX5530_QDL";
inline constexpr char ModelKWX5530_QDL_F[] = "KWX5530_QDL_F";
inline constexpr char ModelKWX5530_OLD[] = "KWX5530_OLD";
inline constexpr char ModelNVA_QX260[] = "NVA-QX260";
inline constexpr char ModelKWX5530_PZ[] = "KWX5530_PZ";
inline constexpr char ModelMERAK_ZV736[] = "MERAK_ZV736";
inline constexpr char ModelRQM_ZV735[] = "RQM_ZV735";
inline constexpr char SettingFileName[] = "VrSetting.ini";
inline constexpr char LogFolderName[] = "Log";

inline constexpr CodeTable SensorTypeTableAView{SensorTypeTableA};
inline constexpr CodeTable SensorTypeTableBView{SensorTypeTableB};
inline constexpr CodeTable SensorTypeTableCView{SensorTypeTableC};
inline constexpr CodeTable SensorTypeTableDView{SensorTypeTableD};
inline constexpr CodeTable SensorTypeTableEView{SensorTypeTableE};
inline constexpr CodeTable SensorTypeTableFView{SensorTypeTableF};
inline constexpr CodeTable SensorTypeTableGView{SensorTypeTableG};
inline constexpr CodeTable SensorTypeTableHView{SensorTypeTableH};
inline constexpr CodeTable SensorTypeTableIView{SensorTypeTableI};
inline constexpr CodeTable SensorTypeTableJView{SensorTypeTableJ};
inline constexpr CodeTable SensorFaultTableView{SensorFaultTable};
inline constexpr CodeTable WireTableView{WireTable};
inline constexpr CodeTable TorqueTubeMaterialTableView{TorqueTubeMaterialTable};
inline constexpr CodeTable DisplayModeTableView{DisplayModeTable};
inline constexpr CodeTable DigitsTableView{DigitsTable};
inline constexpr CodeTable DisplayVarTableView{DisplayVarTable};
inline constexpr CodeTable DisplayLinesTableView{DisplayLinesTable};
inline constexpr CodeTable LeftRightTableView{LeftRightTable};
inline constexpr CodeTable InstalledTableView{InstalledTable};
inline constexpr CodeTable LevelModeTableView{LevelModeTable};
inline constexpr CodeTable ActionTableView{ActionTable};
inline constexpr CodeTable YesNoTableView{YesNoTable};
inline constexpr CodeTable ProcessConnectionTableView{ProcessConnectionTable};
inline constexpr CodeTable ConnectionMaterialTableView{ConnectionMaterialTable};
inline constexpr CodeTable ORingMaterialTableView{ORingMaterialTable};
inline constexpr CodeTable DrainVentMaterialTableView{DrainVentMaterialTable};
inline constexpr CodeTable SealTypeTableView{SealTypeTable};
inline constexpr CodeTable SealFillFluidTableView{SealFillFluidTable};
inline constexpr CodeTable SealCountTableView{SealCountTable};
inline constexpr CodeTable SealIsolatorTableView{SealIsolatorTable};
inline constexpr CodeTable SensorFillFluidTableView{SensorFillFluidTable};
inline constexpr CodeTable SensorDiaphragmTableView{SensorDiaphragmTable};
inline constexpr CodeTable PressureTypeTableView{PressureTypeTable};
