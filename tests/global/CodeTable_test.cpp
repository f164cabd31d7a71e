/*
 * Checks lookups through CodeTable views by index, by code and by text. Most of the cases run on
 * kRows, a constant six-row array with deliberate duplicates; the later ones run on the project's
 * own tables. A miss has one fixed result per lookup kind: an empty string for text, INT_MIN for a
 * code and -1 for an index. The tests share only constant data, so they can run in any order.
 */
#include "global/CodeTable.h"
#include "global/HartCommonTables.h"
#include "global/SensorOptionLists.h"
#include "global/UnitSubsets.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A code and a text that both occur twice, an empty text, and a blank-padded text.
constexpr NumStrPair kRows[] = {
    {6, "psi"}, {7, "bar"}, {6, "again"}, {8, "bar"}, {9, "psi "}, {10, "°C"},
};

TEST(CodeTable, IndexLookupsOutsideTheRowsMiss)
{
    const CodeTable table(kRows);
    ASSERT_EQ(table.count, 6);
    // -1 and 6 are the nearest misses on either side of the valid range 0 to 5; the INT limits
    // catch index arithmetic that would overflow.
    for (int index : {-1, INT_MIN, 6, 7, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(table.GetStr(index).isEmpty());
        // Stricter than isEmpty: QString("") is empty but not null, so a miss has to give a null
        // string.
        EXPECT_TRUE(table.GetStr(index).isNull());
        EXPECT_EQ(table.GetCode(index), INT_MIN);
    }
    EXPECT_EQ(table.GetStr(0), QStringLiteral("psi"));
    EXPECT_EQ(table.GetStr(5), QString::fromUtf8("\u00B0C"));
    EXPECT_EQ(table.GetCode(5), 10);
}

TEST(CodeTable, FirstMatchWins)
{
    const CodeTable table(kRows);
    // Code 6 sits in rows 0 and 2, "bar" in rows 1 and 3. Going from text to code and back can
    // therefore change the text: "again" gives 6, and 6 gives "psi".
    EXPECT_EQ(table.GetIndexByCode(6), 0);
    EXPECT_EQ(table.GetStrByCode(6), QStringLiteral("psi"));
    EXPECT_EQ(table.GetCodeByStr(QStringLiteral("again")), 6);
    EXPECT_EQ(table.GetCodeByStr(QStringLiteral("bar")), 7);
    EXPECT_EQ(table.GetIndexByCode(8), 3);
}

TEST(CodeTable, TextMatchIsWholeAndCaseSensitive)
{
    const CodeTable table(kRows);
    struct Case { const char* text; int code; };
    // "psi " is a row of its own with code 9, so trimming the argument would wrongly give 6.
    // U+00BA looks like the degree sign U+00B0 but must not match it.
    const Case cases[] = {
        {"psi", 6}, {"PSI", INT_MIN}, {"Psi", INT_MIN}, {"psi ", 9}, {" psi", INT_MIN},
        {"ps", INT_MIN}, {"", INT_MIN}, {"\u00B0C", 10}, {"\u00BAC", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(table.GetCodeByStr(QString::fromUtf8(c.text)), c.code);
    }
    // An embedded NUL must not let the argument match the shorter row.
    EXPECT_EQ(table.GetCodeByStr(QString::fromUtf8("psi\0x", 5)), INT_MIN);
}

TEST(CodeTable, EmptyAndBrokenViewsFailEveryLookup)
{
    // The last view pairs a null pointer with a positive count, so checking the count alone is not
    // enough.
    const CodeTable views[] = {CodeTable(), CodeTable(kRows, 0), CodeTable(kRows, -3), CodeTable(nullptr, 4)};
    for (const CodeTable& view : views) {
        EXPECT_TRUE(view.GetStr(0).isEmpty());
        EXPECT_EQ(view.GetCode(0), INT_MIN);
        EXPECT_EQ(view.GetCodeByStr(QStringLiteral("psi")), INT_MIN);
        EXPECT_EQ(view.GetCodeByStr(QString()), INT_MIN);
        EXPECT_TRUE(view.GetStrByCode(6).isEmpty());
        EXPECT_EQ(view.GetIndexByCode(6), -1);
    }
}

TEST(CodeTable, ViewOverAPrefixSeesOnlyItsRows)
{
    // The other four rows still lie in memory behind the prefix; a lookup that ignored the count
    // would find code 8 at index 3.
    const CodeTable prefix(kRows, 2);
    EXPECT_EQ(prefix.GetIndexByCode(8), -1);
    EXPECT_EQ(prefix.GetCodeByStr(QStringLiteral("again")), INT_MIN);
    EXPECT_TRUE(prefix.GetStr(2).isEmpty());
}

TEST(NumStrPair, DefaultTextIsEmptyAndCopiesCarryBothFields)
{
    NumStrPair row;
    EXPECT_STREQ(row.str, "");
    row = kRows[1];
    const NumStrPair copy(row);
    EXPECT_EQ(copy.code, 7);
    EXPECT_STREQ(copy.str, "bar");
}

TEST(CodeTable, UnitCodeTableKeepsTheEarlierRowOfCode162)
{
    const CodeTable units = UnitCodeTableView;
    const int first = units.GetIndexByCode(162);
    ASSERT_GE(first, 0);
    EXPECT_EQ(units.GetStrByCode(162), QStringLiteral("megacalorie"));
    EXPECT_EQ(units.GetCodeByStr(QStringLiteral("MCal")), 162);
    int later = -1;
    // Starts behind the first hit, so a repeat of 162 must exist for the assertion below to hold.
    for (int i = first + 1; i < units.count; ++i) {
        if (units.GetCode(i) == 162)
            later = i;
    }
    ASSERT_GT(later, first);
    EXPECT_EQ(units.GetStr(later), QStringLiteral("MCal"));
}

TEST(CodeTable, EmptyTextMatchesOnlyAnEmptyRow)
{
    // A null and an empty QString are the same key here, and both find the row with empty text,
    // whose code is 250.
    EXPECT_EQ(CellSetupUnitTableView.GetCodeByStr(QString()), 250);
    EXPECT_EQ(CellSetupUnitTableView.GetCodeByStr(QStringLiteral("")), 250);
    EXPECT_EQ(UnitCodeTableView.GetCodeByStr(QString()), INT_MIN);
    EXPECT_EQ(PressUnitTableView.GetCodeByStr(QString()), INT_MIN);
}

TEST(CodeTable, NoTableCarriesIntMin)
{
    const CodeTable views[] = {
        UnitCodeTableView, AlarmSelectTableView, VarClassTable, VarClassShortTable, PressUnitTableView,
        CellSetupUnitTableView, FlowUnitTableView, UnitFamilyTableView, TorqueRateUnitTableView,
        SensorTypeTableEView, TorqueTubeMaterialTableView, ProcessConnectionTableView, YesNoTableView,
    };
    for (const CodeTable& view : views) {
        EXPECT_TRUE(view.GetStrByCode(INT_MIN).isEmpty());
        // The index check is the decisive one: a row with code INT_MIN and an empty text would
        // still pass the line above.
        EXPECT_EQ(view.GetIndexByCode(INT_MIN), -1);
    }
}

}  // namespace
