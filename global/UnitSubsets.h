#pragma once

// Unit subsets that pages offer for one quantity or one device family. A list may exist as a
// texts-only array (fills a combo box by index), a NumStrPair table (code <-> index) and a code
// array parallel to the texts (element i is the code of text i); where several forms exist they
// hold the same rows in the same order.

#include "global/CodeTable.h"
#include "global/NumStrPair.h"

// Pressure (238/239 read "...@4degC" here, "...@4DegC" in UnitCodeTable).
extern const char* const PressUnitStr[17];
extern const NumStrPair PressUnitTable[17];
extern const int PressUnitCode[17];

// Flow-meter outputs: volume flow, mass flow, standard volume flow.
extern const char* const OutVolumeUnitStr[4];
extern const NumStrPair OutVolumeUnitTable[4];
extern const int OutVolumeUnitCode[4];
extern const char* const OutMassUnitStr[4];
extern const NumStrPair OutMassUnitTable[4];
extern const int OutMassUnitCode[4];
extern const char* const OutStdVolumeUnitStr[4];
extern const NumStrPair OutStdVolumeUnitTable[4];
extern const int OutStdVolumeUnitCode[4];

// Pressure-sensor settings; the last row is code 250 with an empty text.
extern const char* const CellSetupUnitStr[12];
extern const NumStrPair CellSetupUnitTable[12];
extern const int CellSetupUnitCode[12];

extern const char* const FlowUnitStr[28];
extern const NumStrPair FlowUnitTable[28];
extern const int FlowUnitCode[28];

extern const char* const LengthUnitStr[5];
extern const NumStrPair LengthUnitTable[5];
extern const int LengthUnitCode[5];

// Temperature-transmitter units; the short list is the first six texts.
extern const char* const TemUnitStr[11];
extern const int TemUnitCode[11];
extern const char* const TemUnitShortStr[6];

extern const char* const VelocityUnitStr[6];
extern const NumStrPair VelocityUnitTable[6];
extern const char* const VolumeUnitStr[14];
extern const NumStrPair VolumeUnitTable[14];
extern const char* const MassUnitStr[7];
extern const NumStrPair MassUnitTable[7];
extern const char* const MassFlowUnitStr[19];
extern const NumStrPair MassFlowUnitTable[19];
extern const char* const DensityUnitStr[14];
extern const NumStrPair DensityUnitTable[14];
// Unit families of the user-unit page; codes are classification codes, "Special" is 0.
extern const char* const UnitFamilyStr[9];
extern const NumStrPair UnitFamilyTable[9];

extern const NumStrPair MassUnitShortTable[4];
extern const NumStrPair VolumeUnitShortTable[4];   // 240 and 241 are manufacturer codes
extern const NumStrPair TorqueRateUnitTable[3];    // 247 to 249 are manufacturer codes
extern const NumStrPair TempUnitTable[2];
extern const NumStrPair DensityUnitShortTable[6];
extern const NumStrPair LengthNameTable[5];

inline constexpr CodeTable PressUnitTableView{PressUnitTable};
inline constexpr CodeTable OutVolumeUnitTableView{OutVolumeUnitTable};
inline constexpr CodeTable OutMassUnitTableView{OutMassUnitTable};
inline constexpr CodeTable OutStdVolumeUnitTableView{OutStdVolumeUnitTable};
inline constexpr CodeTable CellSetupUnitTableView{CellSetupUnitTable};
inline constexpr CodeTable FlowUnitTableView{FlowUnitTable};
inline constexpr CodeTable LengthUnitTableView{LengthUnitTable};
inline constexpr CodeTable VelocityUnitTableView{VelocityUnitTable};
inline constexpr CodeTable VolumeUnitTableView{VolumeUnitTable};
inline constexpr CodeTable MassUnitTableView{MassUnitTable};
inline constexpr CodeTable MassFlowUnitTableView{MassFlowUnitTable};
inline constexpr CodeTable DensityUnitTableView{DensityUnitTable};
inline constexpr CodeTable UnitFamilyTableView{UnitFamilyTable};
inline constexpr CodeTable MassUnitShortTableView{MassUnitShortTable};
inline constexpr CodeTable VolumeUnitShortTableView{VolumeUnitShortTable};
inline constexpr CodeTable TorqueRateUnitTableView{TorqueRateUnitTable};
inline constexpr CodeTable TempUnitTableView{TempUnitTable};
inline constexpr CodeTable DensityUnitShortTableView{DensityUnitShortTable};
inline constexpr CodeTable LengthNameTableView{LengthNameTable};
