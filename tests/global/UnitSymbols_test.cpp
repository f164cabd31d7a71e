/*
 * Verifies the structure and the spelling of the two unit symbol tables. The full table starts
 * with a block of classification 0 and goes on with rows grouped by classification; the compact
 * one repeats most of the grouped rows after a single row of its own. The tests check the first
 * block, then the groups, then walk both tables in step, and finally sample texts and a scan by
 * unit code. They share the row index at which the first block ends, so a row added to that block
 * shifts the others.
 */
#include "global/UnitSymbols.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Length of the leading block and index of the first classified row: 156 + 10 + 5 + 4 = 175, the
// sizes of the code ranges in the first test.
constexpr int kAnyClassRows = 175;

// Takes the array by reference so that its length is deduced and cannot drift from the table.
// Returns a pointer into the table itself, or null when no row has both the unit and the
// classification.
template <std::size_t N>
const UnitClassStr* Find(const UnitClassStr (&table)[N], int unit, int classification)
{
    for (const UnitClassStr& row : table) {
        if (row.unit == unit && row.classification == classification)
            return &row;
    }
    return nullptr;
}

TEST(UnitSymbolTable, AnyClassificationBlockHasOneRowPerCodeInOrder)
{
    std::vector<int> expected;
    for (int c = 1; c <= 156; ++c) expected.push_back(c);
    for (int c = 160; c <= 169; ++c) expected.push_back(c);
    for (int c = 235; c <= 239; ++c) expected.push_back(c);
    for (int c = 250; c <= 253; ++c) expected.push_back(c);
    // Asserted because the loop below indexes expected with the same bound.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kAnyClassRows));
    for (int i = 0; i < kAnyClassRows; ++i) {
        EXPECT_EQ(UnitSymbolTable[i].classification, 0) << i;
        EXPECT_EQ(UnitSymbolTable[i].unit, expected[i]) << i;
    }
    // The next row must already be classified; otherwise the tests that start at this index would
    // miss part of the first block.
    EXPECT_NE(UnitSymbolTable[kAnyClassRows].classification, 0);
}

TEST(UnitSymbolTable, ClassifiedGroupsAscendWithTheirRowCounts)
{
    // Pairs of classification and row count, in table order. They add up to 398 rows.
    const std::vector<std::pair<int, int>> groups = {
        {64, 4}, {65, 30}, {66, 49}, {67, 7}, {68, 21}, {69, 9}, {70, 7}, {71, 7}, {72, 19}, {73, 20},
        {74, 3}, {75, 3}, {77, 10}, {78, 3}, {79, 22}, {80, 1}, {81, 9}, {82, 1}, {83, 2}, {84, 4},
        {85, 7}, {86, 2}, {87, 3}, {88, 3}, {89, 2}, {90, 9}, {96, 3}, {97, 3}, {99, 5}, {100, 5},
        {101, 5}, {102, 5}, {103, 21}, {104, 21}, {105, 21}, {106, 21}, {107, 2}, {108, 2}, {109, 2},
        {110, 5}, {111, 4}, {112, 8}, {113, 4}, {250, 4},
    };
    std::vector<std::pair<int, int>> seen;
    std::set<std::pair<int, int>> pairs;
    for (std::size_t i = kAnyClassRows; i < std::size(UnitSymbolTable); ++i) {
        const UnitClassStr& row = UnitSymbolTable[i];
        // A new entry starts whenever the classification differs from that of the previous row. A
        // group split in two therefore appears twice in seen and fails the comparison with groups,
        // even if its total is right.
        if (seen.empty() || seen.back().first != row.classification)
            seen.push_back({row.classification, 0});
        ++seen.back().second;
        // insert reports false for a pair already present. Pairs must be unique because Find stops
        // at the first match and would hide a second row.
        EXPECT_TRUE(pairs.insert({row.classification, row.unit}).second)
            << "unit " << row.unit << " twice in classification " << row.classification;
    }
    EXPECT_EQ(seen, groups);
}

// The compact table is "%VOL" followed by the classified rows in the same order, less 42.
TEST(ClassUnitSymbolTable, IsTheClassifiedBlockLessTheListedRows)
{
    // These pairs hold the classification first and the unit second, the reverse of the arguments
    // of Find. Classifications 112 and 113 are omitted whole, with 8 and 4 rows.
    const std::set<std::pair<int, int>> omitted = {
        {65, 181}, {67, 170}, {68, 173}, {68, 174}, {68, 175}, {68, 176}, {73, 172}, {77, 172},
        {78, 171}, {79, 181}, {79, 182}, {79, 183}, {79, 184}, {79, 185}, {79, 186}, {81, 170},
        {81, 171}, {81, 172}, {81, 173}, {103, 193}, {103, 194}, {104, 193}, {104, 194}, {105, 193},
        {105, 194}, {106, 193}, {106, 194}, {110, 173}, {110, 174}, {111, 171}, {112, 170},
        {112, 171}, {112, 172}, {112, 173}, {112, 174}, {112, 175}, {112, 176}, {112, 177},
        {113, 170}, {113, 171}, {113, 172}, {113, 173},
    };
    ASSERT_EQ(omitted.size(), 42u);
    EXPECT_EQ(ClassUnitSymbolTable[0].unit, 244);
    EXPECT_EQ(ClassUnitSymbolTable[0].classification, 0);
    EXPECT_STREQ(ClassUnitSymbolTable[0].str, "%VOL");

    // Starts at 1 because row 0, "%VOL", has no counterpart in the full table.
    std::size_t compact = 1;
    std::set<std::pair<int, int>> dropped;
    for (std::size_t i = kAnyClassRows; i < std::size(UnitSymbolTable); ++i) {
        const UnitClassStr& full = UnitSymbolTable[i];
        // Both tables are walked in step, and compact moves on a match alone. At 65/181 the full
        // row finds no partner, goes into dropped, and the same compact row is tried against the
        // next full row. The bound is tested first, so the compact table is not read past its end
        // once it is used up.
        if (compact < std::size(ClassUnitSymbolTable) && ClassUnitSymbolTable[compact].unit == full.unit
            && ClassUnitSymbolTable[compact].classification == full.classification) {
            EXPECT_STREQ(ClassUnitSymbolTable[compact].str, full.str) << full.classification << "/" << full.unit;
            ++compact;
        } else {
            dropped.insert({full.classification, full.unit});
        }
    }
    // Reaching the end proves that each compact row was met in the same order as in the full
    // table; a misplaced or extra row would stop the walk there. The length comes to 1 + 398 - 42
    // = 357.
    EXPECT_EQ(compact, std::size(ClassUnitSymbolTable));
    EXPECT_EQ(dropped, omitted);
}

struct SymbolCase {
    int unit;
    int classification;
    const char* full;     // expected in UnitSymbolTable, null when absent
    const char* compact;  // expected in ClassUnitSymbolTable, null when absent
};

TEST(UnitSymbolTables, SpotChecks)
{
    // The spellings are pinned row by row, since neither block is uniform: in the first block unit
    // 9 is "g/cm2" but unit 10 has a superscript, and unit 101 has the degree sign. Escapes keep
    // look-alike characters apart in the source.
    const SymbolCase cases[] = {
        {170, 65, "cmH\u2082O(4\u00B0C)", "cmH\u2082O(4\u00B0C)"},
        {170, 66, "bbl-beer/s", "bbl-beer/s"},
        {170, 0, nullptr, nullptr},
        {244, 0, nullptr, "%VOL"},
        {141, 0, "MJ/h", nullptr},
        {141, 79, "MJ/h", "MJ/h"},
        {164, 0, "MJ", nullptr},
        {170, 112, "kNm/deg", nullptr},
        // Block 1 writes the ordinal indicator, block 2 the degree sign.
        {32, 0, "\u00BAC", nullptr},
        {32, 64, "\u00B0C", "\u00B0C"},
        {100, 0, "\u00BATw", nullptr},
        {100, 73, "\u00B0Tw", "\u00B0Tw"},
        {101, 0, "\u00B0Bx", nullptr},
        {102, 0, "B\u00BA", nullptr},
        {145, 0, "inH2O(60 \u00BAF)", nullptr},
        {145, 65, "inH\u2082O(60\u00B0F)", "inH\u2082O(60\u00B0F)"},
        {238, 0, "inH2O(4 \u00BAC)", nullptr},
        // Plain digits in block 1, super- and subscripts in block 2.
        {1, 0, "inH2O", nullptr},
        {1, 65, "inH\u2082O", "inH\u2082O"},
        {9, 0, "g/cm2", nullptr},
        {10, 0, "kg/cm\u00B2", nullptr},
        {19, 0, "m3/h", nullptr},
        {19, 66, "m\u00B3/h", "m\u00B3/h"},
        {181, 65, "oz/in2", nullptr},
        {193, 105, "Mft\u00B3/h", nullptr},
        {193, 104, "Mft3/min", nullptr},
        {132, 0, "bb/s", nullptr},
        {132, 66, "bbl/s", "bbl/s"},
        {37, 0, "\u2126", nullptr},
        {171, 85, "\u2126 cm", "\u2126 cm"},
        {56, 0, "\u00B5S", nullptr},
        {126, 0, "ft\u00B7lbf", nullptr},
        {170, 79, "MJ/s MW", "MJ/s MW"},
        {170, 108, "kJ/l MJ/m\u00B3", "kJ/l MJ/m\u00B3"},
        {140, 0, "Mcal(th)/h", nullptr},
        {140, 79, "MCal(th)/h", "MCal(th)/h"},
        {250, 0, "Not Used", nullptr},
        {250, 250, "not_used", "not_used"},
        {235, 106, "gal/day", "gal/day"},
    };
    for (const SymbolCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.unit) + "/" + std::to_string(c.classification));
        const UnitClassStr* full = Find(UnitSymbolTable, c.unit, c.classification);
        const UnitClassStr* compact = Find(ClassUnitSymbolTable, c.unit, c.classification);
        // Presence is asserted first, so a row that is found always has an expected text to
        // compare with, and a row missing as expected passes without a comparison.
        ASSERT_EQ(full != nullptr, c.full != nullptr);
        ASSERT_EQ(compact != nullptr, c.compact != nullptr);
        if (full != nullptr) {
            EXPECT_STREQ(full->str, c.full);
        }
        if (compact != nullptr) {
            EXPECT_STREQ(compact->str, c.compact);
        }
    }
}

TEST(UnitSymbolTables, ScanByUnitAloneMeetsOneRowPerClassification)
{
    // Takes a pointer and a count so that one lambda serves arrays of different lengths. emplace
    // keeps the first row of a classification, and since pairs are unique in the full table, no
    // row is lost there.
    const auto rowsOf = [](const UnitClassStr* first, std::size_t count, int unit) {
        std::map<int, std::string> found;
        for (std::size_t i = 0; i < count; ++i) {
            if (first[i].unit == unit)
                found.emplace(first[i].classification, first[i].str);
        }
        return found;
    };
    // Unit 57 occurs under three classifications here, and the full table adds the
    // classification-0 row, so a scan by code alone meets several rows.
    const std::map<int, std::string> compact57 = {{81, "%"}, {90, "%"}, {111, "%"}};
    std::map<int, std::string> full57 = compact57;
    full57.emplace(0, "%");
    EXPECT_EQ(rowsOf(ClassUnitSymbolTable, std::size(ClassUnitSymbolTable), 57), compact57);
    EXPECT_EQ(rowsOf(UnitSymbolTable, std::size(UnitSymbolTable), 57), full57);
}

}  // namespace
