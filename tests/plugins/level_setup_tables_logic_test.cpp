// The setup wizard's compensation tables apart from pages: a cell's text and whether an edit
// changes its row, which entries each application reads, the writes of the changed rows and of the
// fluids' one-entry tables.

#include "rules/CompensationTables.h"

#include <gtest/gtest.h>

#include <limits>

using namespace levelwiz;

namespace {

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

TEST(CompensationTableRules, AnEditShowsTheColumnsFormatAndMarksOnlyAMovedNumber)
{
    struct Case {
        int column;
        const char* shown;
        const char* typed;
        const char* text; // nullptr: refused
        bool changed;
    };
    const Case cases[] = {
        {ColumnTemperature, "20.0", "20.04", "20.0", true}, // moved more than 0.0001, shown rounded
        {ColumnValue, "0.800", "0.80001", "0.800", false},  // within 0.0001
        {ColumnValue, "0.800", "0.8", "0.800", false},       // the same number
        {ColumnValue, "0.800", " 0.9 ", "0.900", true},
        {ColumnTemperature, "20.0", "-5", "-5.0", true},
        {ColumnValue, "0.800", "0", "0.000", true}, // zero ends a table: a number like any other
        {ColumnValue, "0.800", "1e-3", "0.001", true},
        {ColumnValue, "0.800", "abc", nullptr, false},
        {ColumnValue, "0.800", "", nullptr, false},
        {ColumnValue, "0.800", "0,9", nullptr, false}, // the decimal separator is "." in any locale
        {ColumnValue, "0.800", "0.9x", nullptr, false},
        {ColumnValue, "0.800", "nan", nullptr, false},
        {ColumnValue, "0.800", "1e39", nullptr, false},
        {ColumnEntry, "3", "4", nullptr, false}, // the entry number is no cell to edit
        {ColumnValue, "", "0.5", "0.500", true},  // a cell that showed no number
    };
    for (const Case& c : cases) {
        const std::optional<CellEdit> edit = EditCell(c.column, QString::fromLatin1(c.shown), QString::fromLatin1(c.typed));
        SCOPED_TRACE(std::string(c.shown) + " -> " + c.typed);
        ASSERT_EQ(edit.has_value(), c.text != nullptr);
        if (edit) {
            EXPECT_EQ(edit->text, QString::fromLatin1(c.text));
            EXPECT_EQ(edit->changed, c.changed);
        }
    }
    EXPECT_EQ(TableCellText(ColumnTemperature, 99.96f), "100.0");
    EXPECT_EQ(TableCellText(ColumnValue, 1.0f), "1.000");
    EXPECT_EQ(TableCellText(ColumnEntry, 1.0f), "");
}

std::vector<levelcmd::Request> TableReads(std::initializer_list<int> tables)
{
    std::vector<levelcmd::Request> out;
    for (int t : tables)
        for (char e = 0; e < 10; ++e)
            out.push_back({142, QByteArray(1, static_cast<char>(t)) + QByteArray(1, e)});
    return out;
}

TEST(CompensationTableRules, EachApplicationReadsTheTablesItShows)
{
    struct Case {
        int application;
        bool lower;
        bool upper;
        std::vector<levelcmd::Request> tables;    // the SG tables step
        std::vector<levelcmd::Request> entries0;  // the step without compensation
    };
    const Case cases[] = {
        {AppLevel, true, false, TableReads({1}), {{142, Hex("0100")}}},
        {AppInterface, true, true, TableReads({1, 0}), {{142, Hex("0100")}, {142, Hex("0000")}}},
        {AppDensity, false, false, {}, {}},
        // Outside the list: the lower fluid's table, and nothing without compensation.
        {3, true, false, TableReads({1}), {}},
        {-1, true, false, TableReads({1}), {}},
        {255, true, false, TableReads({1}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.application);
        EXPECT_EQ(ShowsLowerFluid(c.application), c.lower);
        EXPECT_EQ(ShowsUpperFluid(c.application), c.upper);
        EXPECT_EQ(EntryReads(FluidTableReads(c.application)), c.tables);
        EXPECT_EQ(EntryReads(FluidSgReads(c.application)), c.entries0);
    }
}

TEST(CompensationTableRules, TheFluidsBecomeOneEntryTablesUnlessTheApplicationIsUnknown)
{
    // SG 0.8 (3f4ccccd) and 1.0 (3f800000) at 0.0 °C, each followed by the terminating entry.
    const std::vector<levelcmd::Request> lower = {{143, Hex("0100000000003f800000")}, {143, Hex("01010000000000000000")}};
    const std::vector<levelcmd::Request> upper = {{143, Hex("0000000000003f4ccccd")}, {143, Hex("00010000000000000000")}};
    std::vector<levelcmd::Request> both = lower;
    both.insert(both.end(), upper.begin(), upper.end());
    EXPECT_EQ(FluidSgWrites(AppLevel, 1.0f, 0.8f), lower);
    EXPECT_EQ(FluidSgWrites(AppInterface, 1.0f, 0.8f), both);
    for (int application : {int(AppDensity), 3, -1})
        EXPECT_EQ(FluidSgWrites(application, 1.0f, 0.8f), std::vector<levelcmd::Request>{}) << application;
    EXPECT_EQ(FluidSgWrites(AppInterface, 1.0f, std::numeric_limits<float>::quiet_NaN()), std::nullopt);
}

TEST(CompensationTableRules, OnlyChangedRowsAreWrittenAsTheirCellsShowThem)
{
    std::vector<TableRow> rows(10, TableRow{QStringLiteral("20.0"), QStringLiteral("0.800"), false});
    EXPECT_EQ(ChangedRowWrites(0, rows), std::vector<levelcmd::Request>{});
    rows[3] = {QStringLiteral("35.5"), QStringLiteral("0.750"), true};
    rows[9] = {QStringLiteral("-10.0"), QStringLiteral("0.000"), true};
    rows[5].value = QStringLiteral("not shown"); // unmarked rows are not looked at
    const std::vector<levelcmd::Request> expected = {{143, Hex("0003420e00003f400000")},
                                                     {143, Hex("0209c120000000000000")}};
    std::optional<std::vector<levelcmd::Request>> writes = ChangedRowWrites(0, rows);
    ASSERT_TRUE(writes.has_value());
    ASSERT_EQ(writes->size(), 2u);
    EXPECT_EQ((*writes)[0], expected[0]);
    writes = ChangedRowWrites(2, rows);
    ASSERT_TRUE(writes.has_value());
    EXPECT_EQ((*writes)[1], expected[1]);

    rows[9].value = QStringLiteral("x");
    EXPECT_EQ(ChangedRowWrites(0, rows), std::nullopt) << "a marked row that is no number is not sent as 0.0";
    rows[9].value = QStringLiteral("0.000");
    rows.push_back(rows[3]);
    EXPECT_EQ(ChangedRowWrites(0, rows), std::nullopt) << "a table has ten entries";
}

} // namespace
