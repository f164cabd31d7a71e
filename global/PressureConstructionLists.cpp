/*
 * Defines the option lists for the construction of pressure transmitters as constant data, checked
 * while compiling. A table pairs a code with its text, and the texts-only array after it repeats
 * the texts in the same order, so a position found by code in the table also selects the entry in
 * the array. Codes are not positions: many lists start above 1, skip codes or put 0 near the end.
 * The included header declares the arrays extern, which gives these constexpr definitions external
 * linkage; without it they would be local to this file.
 */
#include "global/SensorOptionLists.h"
#include "global/TableChecks.h"

// Each list stands twice, as a table and as the texts that fill its combo box.
// "Lvl;4in, c 300(SNSI)", "361 SST" and "Neobee-M₂0" are shown as written.

constexpr NumStrPair ProcessConnectionTable[25] = {
    {1, "Conventional"},
    {2, "Coplanar"},
    {3, "Remote seal"},
    {4, "Lvl;2in,c 150(ANSI)"},
    {5, "Lvl;2in,c 300(ANSI)"},
    {6, "Lvl;3in,c 150(ANSI)"},
    {7, "Lvl;3in,c 300(ANSI)"},
    {8, "Lvl;4in,c 150(ANSI)"},
    {9, "Lvl;4in, c 300(SNSI)"},
    {10, "Lvl;DN80,PN40"},
    {11, "Lvl;DN100,PN40"},
    {12, "Lvl;DN100,PN10/16"},
    {13, "Lvl;50DN,6PN"},
    {14, "Lvl;50DN,40PN"},
    {15, "1/2in,NPTF"},
    {16, "DIN 16288G 1/2 A male"},
    {17, "1/4in,NPTF"},
    {18, "Auto Clave F-250-C"},
    {19, "Tri-Clamp"},
    {20, "Fractional Line Fit"},
    {21, "1/8in,NPTF"},
    {22, "VCR"},
    {23, "PMC"},
    {252, "Unknown"},
    {253, "Spcl"},
};
static_assert(AllRowsWritten(ProcessConnectionTable));
// Position i here must carry the text of row i of the table. Code 23 is at position 22, but the
// next one, "Unknown", is code 252 at position 23, so subtracting 1 from the code works only for
// the first 23 rows.
constexpr const char* ProcessConnectionStr[25] = {
    "Conventional",
    "Coplanar",
    "Remote seal",
    "Lvl;2in,c 150(ANSI)",
    "Lvl;2in,c 300(ANSI)",
    "Lvl;3in,c 150(ANSI)",
    "Lvl;3in,c 300(ANSI)",
    "Lvl;4in,c 150(ANSI)",
    "Lvl;4in, c 300(SNSI)",
    "Lvl;DN80,PN40",
    "Lvl;DN100,PN40",
    "Lvl;DN100,PN10/16",
    "Lvl;50DN,6PN",
    "Lvl;50DN,40PN",
    "1/2in,NPTF",
    "DIN 16288G 1/2 A male",
    "1/4in,NPTF",
    "Auto Clave F-250-C",
    "Tri-Clamp",
    "Fractional Line Fit",
    "1/8in,NPTF",
    "VCR",
    "PMC",
    "Unknown",
    "Spcl",
};
// An entry left out of a text array would be a null pointer, which this refuses. It does not
// compare the array with its table, so a change of order or wording has to be made in both.
static_assert(AllTextsWritten(ProcessConnectionStr));

// Codes 1 to 4 are followed directly by 252 and 253, at positions 4 and 5.
constexpr NumStrPair ConnectionMaterialTable[6] = {
    {1, "Carbon Steel"},
    {2, "316 SST"},
    {3, "Hast-C"},
    {4, "Monel"},
    {252, "Unknown"},
    {253, "Spcl"},
};
static_assert(AllRowsWritten(ConnectionMaterialTable));
constexpr const char* ConnectionMaterialStr[6] = {
    "Carbon Steel",
    "316 SST",
    "Hast-C",
    "Monel",
    "Unknown",
    "Spcl",
};
static_assert(AllTextsWritten(ConnectionMaterialStr));

// The first code is 9, so "PTFE" is code 9 at position 0. The row with code 0 passes the row check
// because its text is not empty.
constexpr NumStrPair ORingMaterialTable[9] = {
    {9, "PTFE"},
    {10, "Viton"},
    {11, "Buna-N"},
    {12, "Ethylene/Propylene"},
    {13, "PTFE Glass"},
    {14, "PTFE Graphite"},
    {0, "None"},
    {252, "Unknown"},
    {253, "Spcl"},
};
static_assert(AllRowsWritten(ORingMaterialTable));
// "None" is at position 6 although its code is 0; position 0 is "PTFE".
constexpr const char* ORingMaterialStr[9] = {
    "PTFE",
    "Viton",
    "Buna-N",
    "Ethylene/Propylene",
    "PTFE Glass",
    "PTFE Graphite",
    "None",
    "Unknown",
    "Spcl",
};
static_assert(AllTextsWritten(ORingMaterialStr));

// The three metals have the same codes as in ConnectionMaterialTable but stand one position
// earlier, as there is no row for code 1: "316 SST" is code 2 in both, at position 0 here and 1
// there. A position from one list must not be used in the other.
constexpr NumStrPair DrainVentMaterialTable[6] = {
    {2, "316 SST"},
    {3, "Hast-C"},
    {4, "Monel"},
    {0, "None"},
    {252, "Unknown"},
    {253, "Spcl"},
};
static_assert(AllRowsWritten(DrainVentMaterialTable));
constexpr const char* DrainVentMaterialStr[6] = {
    "316 SST",
    "Hast-C",
    "Monel",
    "None",
    "Unknown",
    "Spcl",
};
static_assert(AllTextsWritten(DrainVentMaterialStr));

// Codes 1 to 14 run in order, then 0, 252 and 253 take positions 14, 15 and 16.
constexpr NumStrPair SealTypeTable[17] = {
    {1, "CTW"},
    {2, "EFW"},
    {3, "PFW"},
    {4, "RFW"},
    {5, "RTW"},
    {6, "SCW"},
    {7, "SSW"},
    {8, "Hi temp"},
    {9, "FFW"},
    {10, "UCW"},
    {11, "TSW"},
    {12, "NWSP"},
    {13, "SSAP"},
    {14, "SSHP"},
    {0, "None"},
    {252, "Unknown"},
    {253, "Spcl"},
};
static_assert(AllRowsWritten(SealTypeTable));
constexpr const char* SealTypeStr[17] = {
    "CTW",
    "EFW",
    "PFW",
    "RFW",
    "RTW",
    "SCW",
    "SSW",
    "Hi temp",
    "FFW",
    "UCW",
    "TSW",
    "NWSP",
    "SSAP",
    "SSHP",
    "None",
    "Unknown",
    "Spcl",
};
static_assert(AllTextsWritten(SealTypeStr));

// Position is code minus 1 up to code 13; code 0 follows at position 13.
constexpr NumStrPair SealFillFluidTable[16] = {
    {1, "Silicone Oil"},
    {2, "Inert"},
    {3, "Syltherm 800"},
    {4, "Glycerin/H₂O"},
    {5, "Prop Gly/H₂O"},
    {6, "Neobee-M₂0"},
    {7, "Syltherm XLT"},
    {8, "Dioctyl phthalate"},
    {9, "D. C. 704"},
    {10, "Therminol 66"},
    {11, "D. C. 210H"},
    {12, "Distilled water"},
    {13, "D. C. 200"},
    {0, "None"},
    {252, "Unknown"},
    {253, "Spcl"},
};
static_assert(AllRowsWritten(SealFillFluidTable));
constexpr const char* SealFillFluidStr[16] = {
    "Silicone Oil",
    "Inert",
    "Syltherm 800",
    "Glycerin/H₂O",
    "Prop Gly/H₂O",
    "Neobee-M₂0",
    "Syltherm XLT",
    "Dioctyl phthalate",
    "D. C. 704",
    "Therminol 66",
    "D. C. 210H",
    "Distilled water",
    "D. C. 200",
    "None",
    "Unknown",
    "Spcl",
};
static_assert(AllTextsWritten(SealFillFluidStr));

// Here the codes 0, 1 and 2 are the number of seals itself. Unlike the other seal lists, this one
// has no row for 253, so a search for that code finds nothing.
constexpr NumStrPair SealCountTable[4] = {
    {1, "One Seal"},
    {2, "Two Seal"},
    {0, "None"},
    {252, "Unknown"},
};
static_assert(AllRowsWritten(SealCountTable));
constexpr const char* SealCountStr[4] = {
    "One Seal",
    "Two Seal",
    "None",
    "Unknown",
};
static_assert(AllTextsWritten(SealCountStr));

// Rows are not in code order: 4 stands before 3, and 7 has no row. Sorting the table by code would
// break its match with the text array below.
constexpr NumStrPair SealIsolatorTable[9] = {
    {2, "361 SST"},
    {4, "Monel"},
    {3, "Hast-C"},
    {5, "Co-Cr-Ni"},
    {6, "Tantalum"},
    {8, "PTFE coated 316L SST"},
    {0, "None"},
    {252, "Unknown"},
    {253, "Spcl"},
};
static_assert(AllRowsWritten(SealIsolatorTable));
// Position 1 is "Monel", code 4, and position 2 is "Hast-C", code 3.
constexpr const char* SealIsolatorStr[9] = {
    "361 SST",
    "Monel",
    "Hast-C",
    "Co-Cr-Ni",
    "Tantalum",
    "PTFE coated 316L SST",
    "None",
    "Unknown",
    "Spcl",
};
static_assert(AllTextsWritten(SealIsolatorStr));

// Holds the same rows as SealFillFluidTable, but as a separate array: a row changed in one does
// not change in the other.
constexpr NumStrPair SensorFillFluidTable[16] = {
    {1, "Silicone Oil"},
    {2, "Inert"},
    {3, "Syltherm 800"},
    {4, "Glycerin/H₂O"},
    {5, "Prop Gly/H₂O"},
    {6, "Neobee-M₂0"},
    {7, "Syltherm XLT"},
    {8, "Dioctyl phthalate"},
    {9, "D. C. 704"},
    {10, "Therminol 66"},
    {11, "D. C. 210H"},
    {12, "Distilled water"},
    {13, "D. C. 200"},
    {0, "None"},
    {252, "Unknown"},
    {253, "Spcl"},
};
static_assert(AllRowsWritten(SensorFillFluidTable));
constexpr const char* SensorFillFluidStr[16] = {
    "Silicone Oil",
    "Inert",
    "Syltherm 800",
    "Glycerin/H₂O",
    "Prop Gly/H₂O",
    "Neobee-M₂0",
    "Syltherm XLT",
    "Dioctyl phthalate",
    "D. C. 704",
    "Therminol 66",
    "D. C. 210H",
    "Distilled water",
    "D. C. 200",
    "None",
    "Unknown",
    "Spcl",
};
static_assert(AllTextsWritten(SensorFillFluidStr));

// The same codes, texts and order as SealIsolatorTable, again as an array of its own, including 4
// before 3 and the gap at 7.
constexpr NumStrPair SensorDiaphragmTable[9] = {
    {2, "361 SST"},
    {4, "Monel"},
    {3, "Hast-C"},
    {5, "Co-Cr-Ni"},
    {6, "Tantalum"},
    {8, "PTFE coated 316L SST"},
    {0, "None"},
    {252, "Unknown"},
    {253, "Spcl"},
};
static_assert(AllRowsWritten(SensorDiaphragmTable));
constexpr const char* SensorDiaphragmStr[9] = {
    "361 SST",
    "Monel",
    "Hast-C",
    "Co-Cr-Ni",
    "Tantalum",
    "PTFE coated 316L SST",
    "None",
    "Unknown",
    "Spcl",
};
static_assert(AllTextsWritten(SensorDiaphragmStr));

// Codes are position plus 1. There is no row for 0, 252 or 253, so a caller that looks up such a
// code must cope with finding none.
constexpr NumStrPair PressureTypeTable[3] = {
    {1, "Differential Pressure"},
    {2, "Gauge Pressure"},
    {3, "Absolute Pressure"},
};
static_assert(AllRowsWritten(PressureTypeTable));
constexpr const char* PressureTypeStr[3] = {
    "Differential Pressure",
    "Gauge Pressure",
    "Absolute Pressure",
};
static_assert(AllTextsWritten(PressureTypeStr));
