/*
 * Covers the lookups between unit codes, list positions and display texts. Position lookups answer
 * -1 for a code that is not listed, and the reverse lookups by position answer INT_MIN or an empty
 * text outside the list. VrUnit first picks a list from the device type, so one code can have
 * different positions or none. GetUnitStrByCode works on a pair of classification and unit code
 * and falls back through several tables before it gives "Unknown".
 */
#include "global/UnitPositions.h"
#include "global/UnitSymbolLookup.h"
#include "global/VrMea.h"
#include "global/VrUnit.h"

#include "global/UnitSubsets.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct PositionCase {
    const char* lookup;
    // A plain function pointer lets one loop drive the lookups of several classes, provided that
    // they take a code and return an int. The VrUnit lookup also needs a device type and so has
    // its own test.
    int (*find)(int);
    int code;
    int position;
};

TEST(UnitLookup, PositionsInTheCodeArrays)
{
    // Positions cannot be computed from codes: in the pressure list 14 is at 13 but 239 is at 16,
    // and the cold-end list holds 1 before 0. The lookups serve separate lists, so 19 is found
    // among the volume units and gives -1 among the mass units.
    const PositionCase cases[] = {
        {"press", VrPressUnit::GetUnitMatrixIndexByCode, 1, 0},
        {"press", VrPressUnit::GetUnitMatrixIndexByCode, 14, 13},
        {"press", VrPressUnit::GetUnitMatrixIndexByCode, 239, 16},
        {"press", VrPressUnit::GetUnitMatrixIndexByCode, 32, -1},
        {"flow", VrFlowUnit::GetUnitMatrixIndexByCode, 15, 0},
        {"flow", VrFlowUnit::GetUnitMatrixIndexByCode, 235, 27},
        {"flow", VrFlowUnit::GetUnitMatrixIndexByCode, 20, -1},
        {"tem", VrTemUnit::GetUnitMatrixIndexByCode, 32, 0},
        {"tem", VrTemUnit::GetUnitMatrixIndexByCode, 37, 5},
        {"tem", VrTemUnit::GetUnitMatrixIndexByCode, 49, 10},
        {"tem", VrTemUnit::GetUnitMatrixIndexByCode, 38, -1},
        {"pvtype", VrTemUnit::GetPvTypeMatrixIndexByCode, 0, 0},
        {"pvtype", VrTemUnit::GetPvTypeMatrixIndexByCode, 6, 6},
        {"pvtype", VrTemUnit::GetPvTypeMatrixIndexByCode, 7, -1},
        {"coldtem", VrTemUnit::GetColdTemMatrixIndexByCode, 1, 0},
        {"coldtem", VrTemUnit::GetColdTemMatrixIndexByCode, 0, 1},
        {"coldtem", VrTemUnit::GetColdTemMatrixIndexByCode, 2, -1},
        {"hg", HG::GetUnitMatrixIndexByCode, 44, 0},
        {"hg", HG::GetUnitMatrixIndexByCode, 49, 4},
        {"hg", HG::GetUnitMatrixIndexByCode, 46, -1},
        {"cell", CellSetupUnit::GetUnitMatrixIndexByCode, 5, 0},
        {"cell", CellSetupUnit::GetUnitMatrixIndexByCode, 239, 10},
        {"cell", CellSetupUnit::GetUnitMatrixIndexByCode, 250, 11},
        {"cell", CellSetupUnit::GetUnitMatrixIndexByCode, 1, -1},
        {"outvol", Brenmar_Outout::Volume_GetUnitMatrixIndexByCode, 19, 0},
        {"outvol", Brenmar_Outout::Volume_GetUnitMatrixIndexByCode, 17, 3},
        {"outvol", Brenmar_Outout::Volume_GetUnitMatrixIndexByCode, 78, -1},
        {"outmass", Brenmar_Outout::Mass_GetUnitMatrixIndexByCode, 78, 0},
        {"outmass", Brenmar_Outout::Mass_GetUnitMatrixIndexByCode, 74, 3},
        {"outmass", Brenmar_Outout::Mass_GetUnitMatrixIndexByCode, 19, -1},
        {"outstd", Brenmar_Outout::StdVolume_GetUnitMatrixIndexByCode, 182, 1},
        {"outstd", Brenmar_Outout::StdVolume_GetUnitMatrixIndexByCode, 175, 3},
        {"outstd", Brenmar_Outout::StdVolume_GetUnitMatrixIndexByCode, 131, -1},
    };
    for (const PositionCase& c : cases)
        EXPECT_EQ(c.find(c.code), c.position) << c.lookup << " " << c.code;
}

TEST(UnitLookup, GetTableIndex)
{
    EXPECT_EQ(GetTableIndex(CellSetupUnitTable, 12, 239), 10);
    EXPECT_EQ(GetTableIndex(CellSetupUnitTable, 12, 32), -1);
    // The code 239 sits at position 10, and a count of 10 searches positions 0 to 9.
    EXPECT_EQ(GetTableIndex(CellSetupUnitTable, 10, 239), -1);  // only the first count rows
    EXPECT_EQ(GetTableIndex(CellSetupUnitTable, 0, 5), -1);
    // A count of zero or less searches nothing, and a null table is refused even with a positive
    // count.
    EXPECT_EQ(GetTableIndex(CellSetupUnitTable, -1, 5), -1);
    EXPECT_EQ(GetTableIndex(nullptr, 5, 5), -1);
}

TEST(VrUnitTest, ListChosenByDeviceType)
{
    // listSize is the length of the list expected for the device type; the loop below uses it to
    // probe both ends.
    struct Case { WORD type; int listSize; int firstCode; const char* firstText; };
    // Types without a list of their own, here 0, 0xE0D2 and 0xFFFF, get the 17-row list that
    // starts with code 1. 0xE0D2 lies between two types that do have one, so a range test on the
    // type would fail here.
    const Case cases[] = {
        {0x24A7, 11, 32, "°C"}, {0xE0D0, 11, 32, "°C"}, {0xE3D0, 11, 32, "°C"},
        {0xE40A, 11, 32, "°C"}, {0xE4A6, 11, 32, "°C"}, {0xE4A7, 11, 32, "°C"},
        {0xE0B3, 5, 44, "ft"},  {0xE0D3, 5, 44, "ft"},
        {0xE0D1, 28, 15, "ft³/min"},
        {0, 17, 1, "in H₂O"}, {0xE0D2, 17, 1, "in H₂O"}, {0xFFFF, 17, 1, "in H₂O"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VrUnit::GetUnitCode(0, c.type), c.firstCode) << std::hex << c.type;
        EXPECT_EQ(VrUnit::GetUnitName(0, c.type), QString::fromUtf8(c.firstText)) << std::hex << c.type;
        // INT_MIN is the answer for a position outside the list, so the last valid position must
        // give something else.
        EXPECT_NE(VrUnit::GetUnitCode(c.listSize - 1, c.type), INT_MIN);
        // Past the end of the list: no read outside it.
        EXPECT_EQ(VrUnit::GetUnitCode(c.listSize, c.type), INT_MIN) << std::hex << c.type;
        EXPECT_TRUE(VrUnit::GetUnitName(c.listSize, c.type).isEmpty());
        EXPECT_EQ(VrUnit::GetUnitCode(-1, c.type), INT_MIN);
        EXPECT_TRUE(VrUnit::GetUnitName(-1, c.type).isEmpty());
        // Every position of the list maps back to itself.
        for (int i = 0; i < c.listSize; ++i)
            EXPECT_EQ(VrUnit::GetUnitMatrixIndexByCode(VrUnit::GetUnitCode(i, c.type), c.type), i);
    }
}

TEST(VrUnitTest, DocumentedVectors)
{
    // Code 12 is at position 11 in the default list and absent from the flow list chosen by
    // 0xE0D1, so a position means nothing without the device type it was found with.
    EXPECT_EQ(VrUnit::GetUnitMatrixIndexByCode(12, 0), 11);
    EXPECT_EQ(VrUnit::GetUnitMatrixIndexByCode(12, 0xE0D1), -1);
    EXPECT_EQ(VrUnit::GetUnitMatrixIndexByCode(47, 0xE0B3), 2);
    // Two comparisons of one name: the first ties it to the shared array, the second pins the text
    // itself, which the first would miss if the array changed.
    EXPECT_EQ(VrUnit::GetUnitName(7, 0xE3D0), QString::fromUtf8(TemUnitStr[7]));
    EXPECT_EQ(VrUnit::GetUnitName(7, 0xE3D0), "meter");
    EXPECT_EQ(VrUnit::GetUnitCode(2, 0xE0D3), 47);
    EXPECT_EQ(VrUnit::GetUnitMatrixIndexByCode(-1, 0), -1);
}

TEST(UnitSymbol, FallsBackInOrder)
{
    struct Case { int classification; int unit; const char* symbol; };
    // Code 170 shows why the classification counts: it is a different unit under 65, 66 and 112,
    // and under 0 it gives "Unknown", so a symbol row of another classification is not borrowed.
    const Case cases[] = {
        {65, 170, "cmH₂O(4°C)"},  // classified row
        {66, 170, "bbl-beer/s"},
        {0, 244, "%VOL"},         // only in the compact classified table
        {0, 141, "MJ/h"},
        {79, 141, "MJ/h"},
        {0, 164, "MJ"},
        {112, 170, "kNm/deg"},    // only in the full classified table
        {0, 1, "inH2O"},          // classification-0 row of the full table
        {65, 1, "inH₂O"},         // the classified row wins over it
        {0, 35, "K"},
        {64, 254, "Unknown"},     // in none of the tables
        {0, 0, "Unknown"},
        {0, 170, "Unknown"},
        {99, 255, "Unknown"},
    };
    for (const Case& c : cases) {
        // The casts narrow from int without loss, since the codes in the table lie between 0 and
        // 255.
        const Variable v{static_cast<BYTE>(c.classification), static_cast<BYTE>(c.unit)};
        EXPECT_STREQ(GetUnitStrByCode(v, 0), c.symbol) << c.classification << "/" << c.unit;
    }
}

TEST(UnitSymbol, UnitCodeTableWhenNoSymbolRowMatches)
{
    // 250 "not_used" is a classification-0 symbol row ("Not Used"); under a classification that
    // has no row for it, the engineering unit table answers by code alone.
    const Variable notUsed{64, 250};
    EXPECT_STREQ(GetUnitStrByCode(notUsed, 0), "not_used");
    // Under classification 0 the same code gives "K" from its symbol row. The spelled-out name
    // shows that the classification-0 row is not used for a classified variable.
    const Variable kelvin{65, 35};  // Kelvin under pressure: no symbol row
    EXPECT_STREQ(GetUnitStrByCode(kelvin, 0), "Kelvin");
    // The first two bytes of the block supply the classification and the unit code. The second
    // argument is 7 here and 0 elsewhere, and the symbol for 65 and 170 is the same.
    const BYTE block[] = {65, 170, 0, 0, 0x3F, 0x80, 0, 0};
    EXPECT_STREQ(GetUnitStrByCode(Variable::FromBlock(block), 7), "cmH₂O(4°C)");
}

TEST(VrMeaTest, RangeValueByCode)
{
    // The array index is the leading digit of the code, so values[3] belongs to "3E"; reordering
    // the array changes the expected mapping.
    const char* values[] = {"42000", "0.3", "1.5", "7", "38", "186", "700", "2100", "7000", "21000"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(VrMea::GetMeaValueByCode(QStringLiteral("%1E").arg(i)), values[i]) << i;
    // The code is matched as an exact text: lower case, a space on either side, a second digit or
    // a missing digit all give an empty result.
    for (const char* other : {"3e", "", "3E ", " 3E", "10E", "E"})
        EXPECT_TRUE(VrMea::GetMeaValueByCode(other).isEmpty()) << other;
}

} // namespace
