/*
 * Defines the unit lists that pages offer, as up to three parallel arrays: texts, code and text
 * pairs, and bare codes. A code is turned into a position by searching the bare codes or the
 * pairs, and that position then selects the text, so the arrays of one list must keep the same
 * order and length. The compile-time checks find missing rows and texts, but do not compare the
 * arrays with each other. The same code may stand at different positions, or with another text, in
 * different lists.
 */
#include "global/UnitSubsets.h"
#include "global/TableChecks.h"

constexpr const char* PressUnitStr[17] = {
    "in H₂O",
    "in Hg",
    "ft H₂O",
    "mm H₂O",
    "mm Hg",
    "psi",
    "bar",
    "mbar",
    "g/cm²",
    "kg/cm²",
    "Pa",
    "kPa",
    "torr",
    "atm",
    "MPa",
    "inH₂O@4degC",
    "mmH₂O@4degC",
};
static_assert(AllTextsWritten(PressUnitStr));
// Positions 0 to 13 hold codes 1 to 14; then the codes jump to 237, so code minus 1 is no general
// rule for the position.
constexpr NumStrPair PressUnitTable[17] = {
    {1, "in H₂O"},
    {2, "in Hg"},
    {3, "ft H₂O"},
    {4, "mm H₂O"},
    {5, "mm Hg"},
    {6, "psi"},
    {7, "bar"},
    {8, "mbar"},
    {9, "g/cm²"},
    {10, "kg/cm²"},
    {11, "Pa"},
    {12, "kPa"},
    {13, "torr"},
    {14, "atm"},
    {237, "MPa"},
    {238, "inH₂O@4degC"},
    {239, "mmH₂O@4degC"},
};
static_assert(AllRowsWritten(PressUnitTable));
// Element i is the code of PressUnitStr[i]: 238 is found at 15, which is "inH₂O@4degC". A unit
// added to the list needs an entry in all three arrays.
constexpr int PressUnitCode[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 237, 238, 239};

constexpr const char* OutVolumeUnitStr[4] = {
    "m³/h",
    "m³/min",
    "L/h",
    "L/min",
};
static_assert(AllTextsWritten(OutVolumeUnitStr));
// The order is by unit, cubic metres before litres, and not by code: 17 comes last.
constexpr NumStrPair OutVolumeUnitTable[4] = {
    {19, "m³/h"},
    {131, "m³/min"},
    {138, "L/h"},
    {17, "L/min"},
};
static_assert(AllRowsWritten(OutVolumeUnitTable));
// Code 17 gives position 3, "L/min"; sorting these codes would make it select "m³/h".
constexpr int OutVolumeUnitCode[4] = {19, 131, 138, 17};

constexpr const char* OutMassUnitStr[4] = {
    "T/h",
    "T/min",
    "Kg/h",
    "Kg/min",
};
static_assert(AllTextsWritten(OutMassUnitStr));
// The codes fall from 78 to 74 and leave out 76, which MassFlowUnitTable has as "kg/day". The
// codes mean the same units there, but with other texts: 78 is "T/h" here and "metric tons/hr"
// there.
constexpr NumStrPair OutMassUnitTable[4] = {
    {78, "T/h"},
    {77, "T/min"},
    {75, "Kg/h"},
    {74, "Kg/min"},
};
static_assert(AllRowsWritten(OutMassUnitTable));
constexpr int OutMassUnitCode[4] = {78, 77, 75, 74};

// 182 and 175 are the codes of these units under volumetric flow.
constexpr const char* OutStdVolumeUnitStr[4] = {
    "Nm³/h",
    "Nm³/min",
    "NL/h",
    "NL/min",
};
static_assert(AllTextsWritten(OutStdVolumeUnitStr));
constexpr NumStrPair OutStdVolumeUnitTable[4] = {
    {121, "Nm³/h"},
    {182, "Nm³/min"},
    {122, "NL/h"},
    {175, "NL/min"},
};
static_assert(AllRowsWritten(OutStdVolumeUnitTable));
// The order again goes hour, minute for cubic metres and then for litres, so 122 is at position 2,
// after 182.
constexpr int OutStdVolumeUnitCode[4] = {121, 182, 122, 175};

// The last row is code 250 with an empty text.
constexpr const char* CellSetupUnitStr[12] = {
    "mmHg",
    "psi",
    "bar",
    "mbar",
    "Pa",
    "kPa",
    "Torr",
    "cmH₂O(4°C)",
    "mH₂O(4°C)",
    "MPa",
    "mmH₂O(4°C)",
    "",
};
static_assert(AllTextsWritten(CellSetupUnitStr));
// The last row passes the row check because its code is not 0; only a row with both code 0 and an
// empty text counts as missing.
constexpr NumStrPair CellSetupUnitTable[12] = {
    {5, "mmHg"},
    {6, "psi"},
    {7, "bar"},
    {8, "mbar"},
    {11, "Pa"},
    {12, "kPa"},
    {13, "Torr"},
    {170, "cmH₂O(4°C)"},
    {171, "mH₂O(4°C)"},
    {237, "MPa"},
    {239, "mmH₂O(4°C)"},
    {250, ""},
};
static_assert(AllRowsWritten(CellSetupUnitTable));
// Positions differ from those in PressUnitCode: 239 is at 10 here and at 16 there, so the two
// searches cannot stand in for each other.
constexpr int CellSetupUnitCode[12] = {5, 6, 7, 8, 11, 12, 13, 170, 171, 237, 239, 250};

constexpr const char* FlowUnitStr[28] = {
    "ft³/min",
    "gal/min",
    "liters/min",
    "imperial gal/min",
    "m³/hr",
    "gal/sec",
    "million gal/day",
    "liters/sec",
    "million liters/day",
    "ft³/sec",
    "ft³/day",
    "m³/sec",
    "m³/day",
    "imperial gal/hr",
    "imperial gal/day",
    "normal m³/hr",
    "normal liter/hr",
    "std ft³/min",
    "ft³/hr",
    "m³/min",
    "bbl/sec",
    "bbl/min",
    "bbl/hr",
    "bbl/day",
    "gal/hr",
    "imperial gal/sec",
    "liters/hr",
    "gal/day",
};
static_assert(AllTextsWritten(FlowUnitStr));
// Codes rise but with gaps: 19 is followed by 22, since 20 and 21 are velocities in
// VelocityUnitTable, and 31 is followed by 121.
constexpr NumStrPair FlowUnitTable[28] = {
    {15, "ft³/min"},
    {16, "gal/min"},
    {17, "liters/min"},
    {18, "imperial gal/min"},
    {19, "m³/hr"},
    {22, "gal/sec"},
    {23, "million gal/day"},
    {24, "liters/sec"},
    {25, "million liters/day"},
    {26, "ft³/sec"},
    {27, "ft³/day"},
    {28, "m³/sec"},
    {29, "m³/day"},
    {30, "imperial gal/hr"},
    {31, "imperial gal/day"},
    {121, "normal m³/hr"},
    {122, "normal liter/hr"},
    {123, "std ft³/min"},
    {130, "ft³/hr"},
    {131, "m³/min"},
    {132, "bbl/sec"},
    {133, "bbl/min"},
    {134, "bbl/hr"},
    {135, "bbl/day"},
    {136, "gal/hr"},
    {137, "imperial gal/sec"},
    {138, "liters/hr"},
    {235, "gal/day"},
};
static_assert(AllRowsWritten(FlowUnitTable));
// Code 121 gives position 15, "normal m³/hr", and 235 gives the last position, 27.
constexpr int FlowUnitCode[28] = {15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 121, 122, 123, 130, 131, 132, 133, 134, 135, 136, 137, 138, 235};

constexpr const char* LengthUnitStr[5] = {
    "ft",
    "meter",
    "in",
    "cm",
    "mm",
};
static_assert(AllTextsWritten(LengthUnitStr));
// Code 46 is missing between "meter" and "in" because it is a volume, "bbl" in VolumeUnitTable.
constexpr NumStrPair LengthUnitTable[5] = {
    {44, "ft"},
    {45, "meter"},
    {47, "in"},
    {48, "cm"},
    {49, "mm"},
};
static_assert(AllRowsWritten(LengthUnitTable));
// Because of that gap 47 gives position 2, not 3.
constexpr int LengthUnitCode[5] = {44, 45, 47, 48, 49};

// Positions 0 to 5 are temperature, millivolt and resistance units; 6 to 10 repeat the five length
// units in the order of LengthUnitStr.
constexpr const char* TemUnitStr[11] = {
    "°C",
    "°F",
    "°R",
    "K",
    "mV",
    "Ohm",
    "ft",
    "meter",
    "in",
    "cm",
    "mm",
};
static_assert(AllTextsWritten(TemUnitStr));
// Code 44 gives position 6 here but 0 in LengthUnitCode.
constexpr int TemUnitCode[11] = {32, 33, 34, 35, 36, 37, 44, 45, 47, 48, 49};

// Equals the first six texts of TemUnitStr, so positions 0 to 5 found in TemUnitCode fit this list
// as well. A position of 6 or more lies beyond its end and has to be excluded first.
constexpr const char* TemUnitShortStr[6] = {
    "°C",
    "°F",
    "°R",
    "K",
    "mV",
    "Ohm",
};
static_assert(AllTextsWritten(TemUnitShortStr));

constexpr const char* VelocityUnitStr[6] = {
    "ft/sec",
    "mtr/sec",
    "in/sec",
    "in/min",
    "ft/min",
    "mtr/hr",
};
static_assert(AllTextsWritten(VelocityUnitStr));
// This list has no bare code array here; a position comes from searching the rows, as
// GetTableIndex does: 116 gives 4, "ft/min".
constexpr NumStrPair VelocityUnitTable[6] = {
    {20, "ft/sec"},
    {21, "mtr/sec"},
    {114, "in/sec"},
    {115, "in/min"},
    {116, "ft/min"},
    {120, "mtr/hr"},
};
static_assert(AllRowsWritten(VelocityUnitTable));

constexpr const char* VolumeUnitStr[14] = {
    "gal",
    "liter",
    "imperial gal",
    "m³",
    "bbl",
    "bush",
    "Yd³",
    "Ft³",
    "In³",
    "barrels(liq)",
    "normal m³",
    "normal liter",
    "std ft³",
    "hLiter",
};
static_assert(AllTextsWritten(VolumeUnitStr));
// The codes come in separate runs, 40 to 43, 46, 110 to 113 and so on, so the position has to be
// searched for and cannot be calculated.
constexpr NumStrPair VolumeUnitTable[14] = {
    {40, "gal"},
    {41, "liter"},
    {42, "imperial gal"},
    {43, "m³"},
    {46, "bbl"},
    {110, "bush"},
    {111, "Yd³"},
    {112, "Ft³"},
    {113, "In³"},
    {124, "barrels(liq)"},
    {166, "normal m³"},
    {167, "normal liter"},
    {168, "std ft³"},
    {236, "hLiter"},
};
static_assert(AllRowsWritten(VolumeUnitTable));

constexpr const char* MassUnitStr[7] = {
    "gram",
    "kg",
    "metric tons",
    "lb",
    "short tons",
    "long tons",
    "ounces",
};
static_assert(AllTextsWritten(MassUnitStr));
// Codes 60 to 65 are at positions 0 to 5, and 125 follows at 6.
constexpr NumStrPair MassUnitTable[7] = {
    {60, "gram"},
    {61, "kg"},
    {62, "metric tons"},
    {63, "lb"},
    {64, "short tons"},
    {65, "long tons"},
    {125, "ounces"},
};
static_assert(AllRowsWritten(MassUnitTable));

constexpr const char* MassFlowUnitStr[19] = {
    "g/sec",
    "g/min",
    "g/hr",
    "kg/sec",
    "kg/min",
    "kg/hr",
    "kg/day",
    "metric tons/min",
    "metric tons/hr",
    "metric tons/day",
    "lb/sec",
    "lb/min",
    "lb/hr",
    "lb/day",
    "short tons/min",
    "short tons/hr",
    "short tons/day",
    "long tons/hr",
    "long tons/day",
};
static_assert(AllTextsWritten(MassFlowUnitStr));
// Codes run from 70 to 88 without a gap, so here the position is the code minus 70: 80 is at 10,
// "lb/sec".
constexpr NumStrPair MassFlowUnitTable[19] = {
    {70, "g/sec"},
    {71, "g/min"},
    {72, "g/hr"},
    {73, "kg/sec"},
    {74, "kg/min"},
    {75, "kg/hr"},
    {76, "kg/day"},
    {77, "metric tons/min"},
    {78, "metric tons/hr"},
    {79, "metric tons/day"},
    {80, "lb/sec"},
    {81, "lb/min"},
    {82, "lb/hr"},
    {83, "lb/day"},
    {84, "short tons/min"},
    {85, "short tons/hr"},
    {86, "short tons/day"},
    {87, "long tons/hr"},
    {88, "long tons/day"},
};
static_assert(AllRowsWritten(MassFlowUnitTable));

constexpr const char* DensityUnitStr[14] = {
    "SGU",
    "g/cm³",
    "kg/m³",
    "lb/gal",
    "lb/ft³",
    "g/ml",
    "kg/liter",
    "g/liter",
    "lb/in³",
    "short tons/yd³",
    "degTwad",
    "degBaum hv",
    "degBaum lt",
    "degAPI",
};
static_assert(AllTextsWritten(DensityUnitStr));
// There is no row for 101. Up to 100 the position is the code minus 90, after that the code minus
// 91: 102 is at 11.
constexpr NumStrPair DensityUnitTable[14] = {
    {90, "SGU"},
    {91, "g/cm³"},
    {92, "kg/m³"},
    {93, "lb/gal"},
    {94, "lb/ft³"},
    {95, "g/ml"},
    {96, "kg/liter"},
    {97, "g/liter"},
    {98, "lb/in³"},
    {99, "short tons/yd³"},
    {100, "degTwad"},
    {102, "degBaum hv"},
    {103, "degBaum lt"},
    {104, "degAPI"},
};
static_assert(AllRowsWritten(DensityUnitTable));

// Positions 0 to 7 select the pressure ... mass-per-volume lists; "Special" offers none.
constexpr const char* UnitFamilyStr[9] = {
    "Pressure",
    "Volumetric Flow",
    "Velocity",
    "Volume",
    "Length",
    "Mass",
    "Mass Flow",
    "Mass Per Volume",
    "Special",
};
static_assert(AllTextsWritten(UnitFamilyStr));
// These codes name a kind of unit and are not unit codes: 65 is "Pressure" here but "long tons" in
// MassUnitTable. 70 is absent, so "Mass", code 71, is at position 5.
constexpr NumStrPair UnitFamilyTable[9] = {
    {65, "Pressure"},
    {66, "Volumetric Flow"},
    {67, "Velocity"},
    {68, "Volume"},
    {69, "Length"},
    {71, "Mass"},
    {72, "Mass Flow"},
    {73, "Mass Per Volume"},
    {0, "Special"},
};
static_assert(AllRowsWritten(UnitFamilyTable));

// Takes four codes from MassUnitTable with shorter texts. Positions shift: "lb" is at 2 here and
// at 3 there.
constexpr NumStrPair MassUnitShortTable[4] = {
    {60, "g"},
    {61, "kg"},
    {63, "lb"},
    {125, "oz"},
};
static_assert(AllRowsWritten(MassUnitShortTable));

// Not purely a selection from VolumeUnitTable: 240 and 241 occur only in this list, so a search of
// the full list for them finds no row.
constexpr NumStrPair VolumeUnitShortTable[4] = {
    {41, "liter"},
    {113, "in³"},
    {240, "mm³"},
    {241, "ml"},
};
static_assert(AllRowsWritten(VolumeUnitShortTable));

constexpr NumStrPair TorqueRateUnitTable[3] = {
    {247, "lbf-in per deg"},
    {248, "newton-m per deg"},
    {249, "dyne-cm per deg"},
};
static_assert(AllRowsWritten(TorqueRateUnitTable));

// The same codes and texts as positions 0 and 1 of the TemUnitStr list.
constexpr NumStrPair TempUnitTable[2] = {
    {32, "°C"},
    {33, "°F"},
};
static_assert(AllRowsWritten(TempUnitTable));

// Texts match those of DensityUnitTable, but positions part after the third row: 96 is at 3 here
// and at 6 there.
constexpr NumStrPair DensityUnitShortTable[6] = {
    {90, "SGU"},
    {91, "g/cm³"},
    {92, "kg/m³"},
    {96, "kg/liter"},
    {97, "g/liter"},
    {98, "lb/in³"},
};
static_assert(AllRowsWritten(DensityUnitShortTable));

// Same codes in the same order as LengthUnitTable, so a position found in LengthUnitCode fits this
// list too; only the texts differ.
constexpr NumStrPair LengthNameTable[5] = {
    {44, "Feet"},
    {45, "Meters"},
    {47, "Inches"},
    {48, "Centmeters"},
    {49, "Millimeters"},
};
static_assert(AllRowsWritten(LengthNameTable));
