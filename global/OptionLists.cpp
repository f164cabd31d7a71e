/*
 * Holds the fixed choices for sensor, display and level settings as constant data, pairing each
 * code with its text. Most lists are rows of code and text; a few are parallel arrays tied
 * together only by position. Compile-time checks follow the text arrays and row tables, since an
 * array with too few initializers compiles silently and fills the rest with null or empty texts.
 */
#include "global/SensorOptionLists.h"
#include "global/TableChecks.h"

constexpr const char* PvTypeStr[7] = {
    "SENSOR_1",
    "SENSOR_2",
    "SENSOR_1- SENSOR_2",
    "SENSOR_2- SENSOR_1",
    "MAXIMUM",
    "MINIMUM",
    "AVERAGE",
};
static_assert(AllTextsWritten(PvTypeStr));
// Entry i is the code of PvTypeStr[i], so an insertion or reordering must be made in both arrays.
constexpr int PvTypeCode[7] = {0, 1, 2, 3, 4, 5, 6};

// Codes have gaps, so a row index is not a code: "Open" is row 2 but code 9.
constexpr NumStrPair SensorFaultTable[6] = {
    {0, "Enable"},
    {8, "Disable"},
    {9, "Open"},
    {10, "Short Circuit"},
    {14, "Under Range"},
    {15, "Over Range"},
};
static_assert(AllRowsWritten(SensorFaultTable));

// The code is the wire count itself, two more than the row index.
constexpr NumStrPair WireTable[3] = {
    {2, "Two Wires"},
    {3, "Three Wires"},
    {4, "Four Wires"},
};
static_assert(AllRowsWritten(WireTable));

constexpr const char* ColdTemStr[2] = {
    "Enable",
    "Disable",
};
static_assert(AllTextsWritten(ColdTemStr));
// Runs against the index: "Enable" is entry 0 but code 1, so using a list position as the code
// would invert the setting.
constexpr int ColdTemCode[2] = {1, 0};

// "N010276   HC" and "NO10665   HB" hold three blanks each; "Unkown" is shown as written.
constexpr NumStrPair TorqueTubeMaterialTable[14] = {
    {1, "304"},
    {2, "316"},
    {3, "N010276   HC"},
    {8, "ALLOY20"},
    {23, "INCONEL600"},
    {240, "K-MONEL"},
    {241, "SS347"},
    {242, "NO10665   HB"},
    {243, "NI3301"},
    {244, "316LSS"},
    {245, "304L"},
    {246, "INCONEL800"},
    {252, "Unkown"},
    {253, "Special"},
};
static_assert(AllRowsWritten(TorqueTubeMaterialTable));

constexpr NumStrPair DisplayModeTable[6] = {
    {0, "All Off"},
    {1, "All On"},
    {2, "PV only"},
    {3, "PV / PS Temp"},
    {4, "% Range only"},
    {5, "PV / %Range"},
};
static_assert(AllRowsWritten(DisplayModeTable));

// The code is the digit count, one more than the row index.
constexpr NumStrPair DigitsTable[4] = {
    {1, "1 digits"},
    {2, "2 digits"},
    {3, "3 digits"},
    {4, "4 digits"},
};
static_assert(AllRowsWritten(DigitsTable));

constexpr NumStrPair DisplayVarTable[4] = {
    {0, "off"},
    {1, "PV"},
    {2, "Process Temp."},
    {3, "Elec Temp."},
};
static_assert(AllRowsWritten(DisplayVarTable));

// The code is not the line count: 1 means two lines and 2 means three.
constexpr NumStrPair DisplayLinesTable[3] = {
    {0, "none"},
    {1, "2 lines"},
    {2, "3 lines"},
};
static_assert(AllRowsWritten(DisplayLinesTable));

constexpr NumStrPair LeftRightTable[2] = {
    {0, "Left"},
    {1, "Right"},
};
static_assert(AllRowsWritten(LeftRightTable));

constexpr NumStrPair InstalledTable[2] = {
    {0, "Uninstalled"},
    {1, "Installed"},
};
static_assert(AllRowsWritten(InstalledTable));

constexpr NumStrPair LevelModeTable[3] = {
    {0, "Level"},
    {1, "Interface"},
    {2, "Density"},
};
static_assert(AllRowsWritten(LevelModeTable));

constexpr NumStrPair ActionTable[2] = {
    {0, "Direct"},
    {1, "Reverse"},
};
static_assert(AllRowsWritten(ActionTable));

// Here 0 means "Yes", the reverse of a C++ bool, so a bool converted to a code would show the
// wrong answer.
constexpr NumStrPair YesNoTable[2] = {
    {0, "Yes"},
    {1, "No"},
};
static_assert(AllRowsWritten(YesNoTable));
// Text i of MeaValueStr is the range value of range code i.
constexpr const char* MeaCodeStr[10] = {
    "0E",
    "1E",
    "2E",
    "3E",
    "4E",
    "5E",
    "6E",
    "7E",
    "8E",
    "9E",
};
static_assert(AllTextsWritten(MeaCodeStr));
constexpr const char* MeaValueStr[10] = {
    "42000",
    "0.3",
    "1.5",
    "7",
    "38",
    "186",
    "700",
    "2100",
    "7000",
    "21000",
};
static_assert(AllTextsWritten(MeaValueStr));
