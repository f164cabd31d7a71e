/*
 * Pins the contents of the code tables, which pair a numeric code with a display text, so that an
 * accidental edit to a row fails a test. Checks go from coarse to fine: size and end rows of the
 * tables, then agreement between a table and its parallel text and code arrays, then relations
 * between tables, and last single rows and lookups. Expected texts are repeated here on purpose,
 * odd spellings included, because text lookup is exact. Position matters as much as content:
 * several tests fix the index of a row, since callers select by it.
 */
#include "global/CodeTable.h"
#include "global/HartCommonTables.h"
#include "global/SensorOptionLists.h"
#include "global/UnitSubsets.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The escapes in the literals arrive here as bytes in the compiler's execution character set, so
// that set has to be UTF-8 for the comparison to work.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// First row, last row and row count of every code table, as the system ships them.
struct Shape {
    const char* name;
    CodeTable table;
    // Written out by hand rather than taken from the array, so an added or dropped row is noticed.
    int count;
    // Code of the first row, not the smallest code: rows need not be sorted. OutVolumeUnitTable
    // starts with 19 and ends with 17.
    int firstCode;
    const char* firstText;
    // Not a row count either. SensorTypeTableE has 35 rows and ends with code 34, because its code
    // 35 sits further up.
    int lastCode;
    const char* lastText;
};

TEST(CodeTableContents, RowCountsAndEnds)
{
    // An empty last text, as in CellSetupUnitTable, is a real row with code 250 and counts towards
    // the total of 12.
    const Shape shapes[] = {
        {"UnitCodeTable", UnitCodeTable, 168, 32, "\u00B0C", 253, "special"},
        {"VarClassTable", VarClassTable, 51, 0, "Device Variable Not Classified", 113, "Linear Stiffness"},
        {"VarClassShortTable", VarClassShortTable, 45, 0, "Device Variable Not Classified", 250, "Not Used"},
        {"AlarmSelectTable", AlarmSelectTable, 7, 0, "high", 253, "special"},
        {"PressUnitTable", PressUnitTable, 17, 1, "in H\u2082O", 239, "mmH\u2082O@4degC"},
        {"OutVolumeUnitTable", OutVolumeUnitTable, 4, 19, "m\u00B3/h", 17, "L/min"},
        {"OutMassUnitTable", OutMassUnitTable, 4, 78, "T/h", 74, "Kg/min"},
        {"OutStdVolumeUnitTable", OutStdVolumeUnitTable, 4, 121, "Nm\u00B3/h", 175, "NL/min"},
        {"CellSetupUnitTable", CellSetupUnitTable, 12, 5, "mmHg", 250, ""},
        {"FlowUnitTable", FlowUnitTable, 28, 15, "ft\u00B3/min", 235, "gal/day"},
        {"LengthUnitTable", LengthUnitTable, 5, 44, "ft", 49, "mm"},
        {"VelocityUnitTable", VelocityUnitTable, 6, 20, "ft/sec", 120, "mtr/hr"},
        {"VolumeUnitTable", VolumeUnitTable, 14, 40, "gal", 236, "hLiter"},
        {"MassUnitTable", MassUnitTable, 7, 60, "gram", 125, "ounces"},
        {"MassFlowUnitTable", MassFlowUnitTable, 19, 70, "g/sec", 88, "long tons/day"},
        {"DensityUnitTable", DensityUnitTable, 14, 90, "SGU", 104, "degAPI"},
        {"UnitFamilyTable", UnitFamilyTable, 9, 65, "Pressure", 0, "Special"},
        {"MassUnitShortTable", MassUnitShortTable, 4, 60, "g", 125, "oz"},
        {"VolumeUnitShortTable", VolumeUnitShortTable, 4, 41, "liter", 241, "ml"},
        {"TorqueRateUnitTable", TorqueRateUnitTable, 3, 247, "lbf-in per deg", 249, "dyne-cm per deg"},
        {"TempUnitTable", TempUnitTable, 2, 32, "\u00B0C", 33, "\u00B0F"},
        {"DensityUnitShortTable", DensityUnitShortTable, 6, 90, "SGU", 98, "lb/in\u00B3"},
        {"LengthNameTable", LengthNameTable, 5, 44, "Feet", 49, "Millimeters"},
        {"SensorTypeTableA", SensorTypeTableA, 16, 1, "0_500R", 16, "PT200"},
        {"SensorTypeTableB", SensorTypeTableB, 15, 1, "0_500R", 15, "T_TC"},
        {"SensorTypeTableC", SensorTypeTableC, 22, 1, "0_500R", 22, "L_TC"},
        {"SensorTypeTableD", SensorTypeTableD, 34, 1, "0_500R", 34, "Callendar_Van_Dusen((PT100)"},
        {"SensorTypeTableE", SensorTypeTableE, 35, 1, "0_500R", 34, "Callendar_Van_Dusen((PT100)"},
        {"SensorTypeTableF", SensorTypeTableF, 33, 1, "0_500R", 33, "CuAuFe"},
        {"SensorTypeTableG", SensorTypeTableG, 23, 1, "0_500R", 23, "L_GOST"},
        {"SensorTypeTableH", SensorTypeTableH, 19, 1, "0_500R", 19, "L_TC"},
        {"SensorTypeTableI", SensorTypeTableI, 17, 1, "0_500R", 17, "T_TC"},
        {"SensorTypeTableJ", SensorTypeTableJ, 19, 1, "0_500R", 19, "T_TC"},
        {"SensorFaultTable", SensorFaultTable, 6, 0, "Enable", 15, "Over Range"},
        {"WireTable", WireTable, 3, 2, "Two Wires", 4, "Four Wires"},
        {"TorqueTubeMaterialTable", TorqueTubeMaterialTable, 14, 1, "304", 253, "Special"},
        {"DisplayModeTable", DisplayModeTable, 6, 0, "All Off", 5, "PV / %Range"},
        {"DigitsTable", DigitsTable, 4, 1, "1 digits", 4, "4 digits"},
        {"DisplayVarTable", DisplayVarTable, 4, 0, "off", 3, "Elec Temp."},
        {"DisplayLinesTable", DisplayLinesTable, 3, 0, "none", 2, "3 lines"},
        {"LeftRightTable", LeftRightTable, 2, 0, "Left", 1, "Right"},
        {"InstalledTable", InstalledTable, 2, 0, "Uninstalled", 1, "Installed"},
        {"LevelModeTable", LevelModeTable, 3, 0, "Level", 2, "Density"},
        {"ActionTable", ActionTable, 2, 0, "Direct", 1, "Reverse"},
        {"YesNoTable", YesNoTable, 2, 0, "Yes", 1, "No"},
        {"ProcessConnectionTable", ProcessConnectionTable, 25, 1, "Conventional", 253, "Spcl"},
        {"ConnectionMaterialTable", ConnectionMaterialTable, 6, 1, "Carbon Steel", 253, "Spcl"},
        {"ORingMaterialTable", ORingMaterialTable, 9, 9, "PTFE", 253, "Spcl"},
        {"DrainVentMaterialTable", DrainVentMaterialTable, 6, 2, "316 SST", 253, "Spcl"},
        {"SealTypeTable", SealTypeTable, 17, 1, "CTW", 253, "Spcl"},
        {"SealFillFluidTable", SealFillFluidTable, 16, 1, "Silicone Oil", 253, "Spcl"},
        {"SealCountTable", SealCountTable, 4, 1, "One Seal", 252, "Unknown"},
        {"SealIsolatorTable", SealIsolatorTable, 9, 2, "361 SST", 253, "Spcl"},
        {"SensorFillFluidTable", SensorFillFluidTable, 16, 1, "Silicone Oil", 253, "Spcl"},
        {"SensorDiaphragmTable", SensorDiaphragmTable, 9, 2, "361 SST", 253, "Spcl"},
        {"PressureTypeTable", PressureTypeTable, 3, 1, "Differential Pressure", 3, "Absolute Pressure"},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        // Has to come before the row checks and has to stop the test: s.count - 1 is used as an
        // index below and would run past a table that is too short.
        ASSERT_EQ(s.table.count, s.count);
        EXPECT_EQ(s.table.GetCode(0), s.firstCode);
        EXPECT_EQ(s.table.GetStr(0), U(s.firstText));
        EXPECT_EQ(s.table.GetCode(s.count - 1), s.lastCode);
        EXPECT_EQ(s.table.GetStr(s.count - 1), U(s.lastText));
    }
}

// A list kept in several forms: the texts-only array and the code array must follow the table
// row by row.
struct Forms {
    const char* name;
    CodeTable table;
    // Parallel to the table by position: texts[i] belongs to row i, and nothing in the array
    // itself says which code it stands for.
    const char* const* texts;
    // Length of the texts array alone, kept apart from table.count so that the two can be
    // compared.
    int textCount;
    const int* codes;  // null when the list has no code array
};

// Taking the table and the texts as array references lets the compiler supply both lengths, so
// neither can be miscounted by hand. The code array decays to a pointer and brings no length; it
// must have at least M entries.
template <std::size_t N, std::size_t M>
Forms MakeForms(const char* name, const NumStrPair (&table)[N], const char* const (&texts)[M],
                const int* codes = nullptr)
{
    return {name, table, texts, static_cast<int>(M), codes};
}

TEST(CodeTableContents, EveryTextsOnlyArrayAndCodeArrayFollowsItsTable)
{
    // Lists given with three arguments have no code array, and codes stays null for them.
    const Forms all[] = {
        MakeForms("PressUnit", PressUnitTable, PressUnitStr, PressUnitCode),
        MakeForms("OutVolumeUnit", OutVolumeUnitTable, OutVolumeUnitStr, OutVolumeUnitCode),
        MakeForms("OutMassUnit", OutMassUnitTable, OutMassUnitStr, OutMassUnitCode),
        MakeForms("OutStdVolumeUnit", OutStdVolumeUnitTable, OutStdVolumeUnitStr, OutStdVolumeUnitCode),
        MakeForms("CellSetupUnit", CellSetupUnitTable, CellSetupUnitStr, CellSetupUnitCode),
        MakeForms("FlowUnit", FlowUnitTable, FlowUnitStr, FlowUnitCode),
        MakeForms("LengthUnit", LengthUnitTable, LengthUnitStr, LengthUnitCode),
        MakeForms("VelocityUnit", VelocityUnitTable, VelocityUnitStr),
        MakeForms("VolumeUnit", VolumeUnitTable, VolumeUnitStr),
        MakeForms("MassUnit", MassUnitTable, MassUnitStr),
        MakeForms("MassFlowUnit", MassFlowUnitTable, MassFlowUnitStr),
        MakeForms("DensityUnit", DensityUnitTable, DensityUnitStr),
        MakeForms("UnitFamily", UnitFamilyTable, UnitFamilyStr),
        MakeForms("ProcessConnection", ProcessConnectionTable, ProcessConnectionStr),
        MakeForms("ConnectionMaterial", ConnectionMaterialTable, ConnectionMaterialStr),
        MakeForms("ORingMaterial", ORingMaterialTable, ORingMaterialStr),
        MakeForms("DrainVentMaterial", DrainVentMaterialTable, DrainVentMaterialStr),
        MakeForms("SealType", SealTypeTable, SealTypeStr),
        MakeForms("SealFillFluid", SealFillFluidTable, SealFillFluidStr),
        MakeForms("SealCount", SealCountTable, SealCountStr),
        MakeForms("SealIsolator", SealIsolatorTable, SealIsolatorStr),
        MakeForms("SensorFillFluid", SensorFillFluidTable, SensorFillFluidStr),
        MakeForms("SensorDiaphragm", SensorDiaphragmTable, SensorDiaphragmStr),
        MakeForms("PressureType", PressureTypeTable, PressureTypeStr),
    };
    for (const Forms& f : all) {
        SCOPED_TRACE(f.name);
        // Equal lengths are required before the loop, which uses one index for both arrays.
        ASSERT_EQ(f.textCount, f.table.count);
        for (int i = 0; i < f.textCount; ++i) {
            SCOPED_TRACE(i);
            // Compares characters, not pointers; the two arrays may hold separate copies of a
            // literal.
            EXPECT_STREQ(f.texts[i], f.table.rows[i].str);
            if (f.codes != nullptr) {
                EXPECT_EQ(f.codes[i], f.table.rows[i].code);
            }
        }
    }
}

// Compares two tables by position, so the same rows in another order do not count as equal. A
// count mismatch leaves only this helper, not the calling test, which goes on with its next
// comparison.
void ExpectSameRows(CodeTable a, CodeTable b)
{
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.rows[i].code, b.rows[i].code);
        EXPECT_STREQ(a.rows[i].str, b.rows[i].str);
    }
}

// Several lists are stated as slices of the full unit table or of each other.
TEST(CodeTableContents, ListsDefinedByOtherListsMatchThem)
{
    // Returns count consecutive rows of the full table from the row with firstCode. It counts
    // rows, not codes: the flow slice starts at code 15 and ends 28 rows later at code 235.
    // firstCode must be in the table, as a failed lookup gives -1.
    const auto slice = [](int firstCode, int count) {
        const int at = UnitCodeTableView.GetIndexByCode(firstCode);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile in
        // a lambda that returns a table.
        EXPECT_GE(at, 0);
        return CodeTable(UnitCodeTable + at, count);
    };
    {
        SCOPED_TRACE("flow");
        ExpectSameRows(FlowUnitTable, slice(15, 28));
    }
    {
        SCOPED_TRACE("volume");
        ExpectSameRows(VolumeUnitTable, slice(40, 14));
    }
    {
        SCOPED_TRACE("mass flow");
        ExpectSameRows(MassFlowUnitTable, slice(70, 19));
    }
    {
        SCOPED_TRACE("density");
        // 90 to 104 spans 15 numbers but the list has 14 rows, so the codes in between are not
        // complete.
        ExpectSameRows(DensityUnitTable, slice(90, 14));
    }
    {
        SCOPED_TRACE("pressure: same codes, texts differ only at 238 and 239");
        const CodeTable group = slice(1, 17);
        for (int i = 0; i < 17; ++i) {
            EXPECT_EQ(PressUnitTable[i].code, group.rows[i].code);
            const bool renamed = PressUnitTable[i].code == 238 || PressUnitTable[i].code == 239;
            // Works both ways: a text that differs at another code fails, and so does one that is
            // equal at 238 or 239. At 238 the full table has a capital D in DegC where the
            // pressure list has a small one.
            EXPECT_EQ(std::strcmp(PressUnitTable[i].str, group.rows[i].str) != 0, renamed) << i;
        }
    }
    ExpectSameRows(SensorFillFluidTable, SealFillFluidTable);
    ExpectSameRows(SensorDiaphragmTable, SealIsolatorTable);
    // B is A without its sixteenth row, PT200.
    ExpectSameRows(SensorTypeTableB, CodeTable(SensorTypeTableA, 15));
    {
        SCOPED_TRACE("E is D with code 35 inserted at index 24");
        // Works on a copy, so the row can be erased without changing the table the other tests
        // read.
        std::vector<NumStrPair> withoutInsert(std::begin(SensorTypeTableE), std::end(SensorTypeTableE));
        // Confirms the row before erasing it; otherwise the comparison could fail for a reason
        // that is hard to read. After the erase 34 rows remain, the length of D.
        ASSERT_EQ(withoutInsert[24].code, 35);
        withoutInsert.erase(withoutInsert.begin() + 24);
        ExpectSameRows(SensorTypeTableD, CodeTable(withoutInsert.data(), static_cast<int>(withoutInsert.size())));
    }
    {
        SCOPED_TRACE("F is D's first 33 rows with 0_8000R at code 24");
        for (int i = 0; i < 33; ++i) {
            EXPECT_EQ(SensorTypeTableF[i].code, SensorTypeTableD[i].code);
            // Code 24 is the one row whose text is allowed to differ. Its code is still compared
            // above, and both texts are checked after the loop.
            if (SensorTypeTableF[i].code != 24) {
                EXPECT_STREQ(SensorTypeTableF[i].str, SensorTypeTableD[i].str);
            }
        }
        EXPECT_EQ(SensorTypeTableFView.GetStrByCode(24), U("0_8000R"));
        EXPECT_EQ(SensorTypeTableDView.GetStrByCode(24), U("0_40000R"));
    }
}

// In these tables a code is its row index plus one, so index and code convert by simple
// arithmetic. Table E breaks this: codes 1 to 24 keep that rule, code 35 takes index 24, and code
// 25 moves to index 25.
TEST(CodeTableContents, SensorTypeCodesRunInRowOrderExceptTableE)
{
    const CodeTable sequential[] = {SensorTypeTableA, SensorTypeTableB, SensorTypeTableC, SensorTypeTableD,
                                    SensorTypeTableF, SensorTypeTableG, SensorTypeTableH, SensorTypeTableI,
                                    SensorTypeTableJ};
    for (const CodeTable& t : sequential) {
        for (int i = 0; i < t.count; ++i)
            EXPECT_EQ(t.GetCode(i), i + 1) << t.GetStr(0).toStdString() << " row " << i;
    }
    EXPECT_EQ(SensorTypeTableEView.GetStrByCode(35), U("0_20000R"));
    EXPECT_EQ(SensorTypeTableEView.GetIndexByCode(35), 24);
    EXPECT_EQ(SensorTypeTableEView.GetCode(24), 35);
    EXPECT_EQ(SensorTypeTableEView.GetIndexByCode(25), 25);
}

TEST(CodeTableContents, UnitCodeTableHoldsTheFullUnitListLessEightCodes)
{
    // A multiset keeps repeated codes, which a set would hide.
    std::multiset<int> codes;
    for (const NumStrPair& row : UnitCodeTable)
        codes.insert(row.code);
    // Code 162 is in two rows on purpose; the size check below allows for exactly this one repeat.
    EXPECT_EQ(codes.count(162), 2u);
    std::set<int> expected;
    for (int c = 1; c <= 156; ++c) expected.insert(c);
    for (int c = 160; c <= 169; ++c) expected.insert(c);
    for (int c = 235; c <= 239; ++c) expected.insert(c);
    for (int c = 250; c <= 253; ++c) expected.insert(c);
    // The ranges give 156 + 10 + 5 + 4 = 175 codes. Less these eight, 167 remain, and with the
    // second 162 that makes the 168 rows of the table.
    for (int c : {145, 148, 149, 154, 155, 156, 161, 169}) expected.erase(c);
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()), expected);
    EXPECT_EQ(codes.size(), expected.size() + 1);

    // Covers the removed codes, the gap from 157 to 159 and values just outside the ranges. An
    // unknown code has to give an empty text, not that of a neighbouring row.
    for (int missing : {0, 145, 148, 149, 154, 155, 156, 157, 158, 159, 161, 169, 170, 200, 234, 240, 249, 254, 255})
        EXPECT_TRUE(UnitCodeTableView.GetStrByCode(missing).isEmpty()) << missing;
}

TEST(CodeTableContents, ClassificationTables)
{
    // Row 0 has code 0 and the codes then jump to 64: row 1 is 63 + 1 = 64 and row 50 is 113.
    for (int i = 0; i < 51; ++i)
        EXPECT_EQ(VarClassTable[i].code, i == 0 ? 0 : 63 + i);
    std::vector<NumStrPair> kept;
    for (const NumStrPair& row : VarClassTable) {
        // Builds the short list from the full one: 51 rows less codes 91 to 95 and 112 to 113
        // leave 44, and the extra row 250 makes 45.
        if (!((row.code >= 91 && row.code <= 95) || row.code >= 112))
            kept.push_back(row);
    }
    kept.push_back({250, "Not Used"});
    ExpectSameRows(VarClassShortTable, CodeTable(kept.data(), static_cast<int>(kept.size())));

    const CodeTable full = VarClassTable;
    const CodeTable shortList = VarClassShortTable;
    // The texts are not uniform about the blank before the bracket: code 99 has none, code 106 has
    // one. Lookup by text must respect that, and gives INT_MIN for no match, which cannot be
    // mistaken for a code such as 0.
    EXPECT_EQ(full.GetCodeByStr(U("Volumetric Gas Flow(per Second)")), 99);
    EXPECT_EQ(full.GetCodeByStr(U("Volumetric Gas Flow (per Second)")), INT_MIN);
    EXPECT_EQ(full.GetCodeByStr(U("Volumetric Liquid Flow (per Day)")), 106);
    EXPECT_EQ(full.GetCodeByStr(U("Volumetric Liquid Flow(per Day)")), INT_MIN);
    EXPECT_EQ(full.GetStrByCode(83), U("Electromotive Force/Electric Potential"));
    EXPECT_EQ(full.GetStrByCode(91), U("Valve Actuator"));
    // Each list must lack what only the other has: 91 is missing from the short one and 250 from
    // the full one.
    EXPECT_TRUE(shortList.GetStrByCode(91).isEmpty());
    EXPECT_EQ(shortList.GetStrByCode(250), U("Not Used"));
    EXPECT_TRUE(full.GetStrByCode(250).isEmpty());
}

// Rows most easily mistyped: sub- and superscripts, degree sign against ordinal indicator,
// misspellings and runs of blanks, all written here as escapes rather than copied glyphs.
struct Spot {
    const char* name;
    CodeTable table;
    // Means something only together with the table: 239 is a pressure unit in one list and
    // hold_last_output_value in another.
    int code;
    const char* text;
};

TEST(CodeTableContents, SpotChecks)
{
    const Spot spots[] = {
        {"UnitCodeTable", UnitCodeTable, 1, "in H\u2082O"},
        {"UnitCodeTable", UnitCodeTable, 9, "g/cm\u00B2"},
        {"UnitCodeTable", UnitCodeTable, 238, "inH\u2082O@4DegC"},
        {"UnitCodeTable", UnitCodeTable, 35, "Kelvin"},
        {"UnitCodeTable", UnitCodeTable, 111, "Yd\u00B3"},
        {"UnitCodeTable", UnitCodeTable, 54, "centi_stokes"},
        {"UnitCodeTable", UnitCodeTable, 105, "% sol-wt"},
        {"UnitCodeTable", UnitCodeTable, 151, "ft in 16ths"},
        {"UnitCodeTable", UnitCodeTable, 146, "ug/l"},
        {"AlarmSelectTable", AlarmSelectTable, 239, "hold_last_output_value"},
        {"PressUnitTable", PressUnitTable, 238, "inH\u2082O@4degC"},
        {"PressUnitTable", PressUnitTable, 13, "torr"},
        {"CellSetupUnitTable", CellSetupUnitTable, 170, "cmH\u2082O(4\u00B0C)"},
        {"CellSetupUnitTable", CellSetupUnitTable, 239, "mmH\u2082O(4\u00B0C)"},
        {"OutStdVolumeUnitTable", OutStdVolumeUnitTable, 182, "Nm\u00B3/min"},
        {"VolumeUnitShortTable", VolumeUnitShortTable, 240, "mm\u00B3"},
        {"LengthNameTable", LengthNameTable, 48, "Centmeters"},
        {"LengthUnitTable", LengthUnitTable, 48, "cm"},
        {"SensorTypeTableC", SensorTypeTableC, 4, "CU50_GOST"},
        {"SensorTypeTableJ", SensorTypeTableJ, 4, "CU5_GOST"},
        {"SensorTypeTableG", SensorTypeTableG, 21, "Callendar-Van Dusen(PT100)"},
        {"SensorTypeTableH", SensorTypeTableH, 5, "PT100_IEC751"},
        {"TorqueTubeMaterialTable", TorqueTubeMaterialTable, 3, "N010276   HC"},
        {"TorqueTubeMaterialTable", TorqueTubeMaterialTable, 242, "NO10665   HB"},
        {"TorqueTubeMaterialTable", TorqueTubeMaterialTable, 252, "Unkown"},
        {"ProcessConnectionTable", ProcessConnectionTable, 9, "Lvl;4in, c 300(SNSI)"},
        {"ProcessConnectionTable", ProcessConnectionTable, 16, "DIN 16288G 1/2 A male"},
        {"SealIsolatorTable", SealIsolatorTable, 2, "361 SST"},
        {"SealIsolatorTable", SealIsolatorTable, 8, "PTFE coated 316L SST"},
        {"SealFillFluidTable", SealFillFluidTable, 4, "Glycerin/H\u2082O"},
        {"SealFillFluidTable", SealFillFluidTable, 6, "Neobee-M\u20820"},
        {"SealFillFluidTable", SealFillFluidTable, 9, "D. C. 704"},
        {"DisplayModeTable", DisplayModeTable, 3, "PV / PS Temp"},
        {"DigitsTable", DigitsTable, 1, "1 digits"},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.code));
        // Checked in both directions. The way back also fails if an earlier row with the same text
        // but another code were found instead.
        EXPECT_EQ(s.table.GetStrByCode(s.code), U(s.text));
        EXPECT_EQ(s.table.GetCodeByStr(U(s.text)), s.code);
    }
}

TEST(CodeTableContents, NearMissTextsAreNotFound)
{
    // The table spells this text Unkown, so the usual spelling must not match. The next lines do
    // the same for a shortened run of blanks, a different capital, a plain 2 in place of the
    // subscript and the ordinal indicator in place of the degree sign.
    EXPECT_EQ(TorqueTubeMaterialTableView.GetCodeByStr(U("Unknown")), INT_MIN);
    EXPECT_EQ(TorqueTubeMaterialTableView.GetCodeByStr(U("N010276 HC")), INT_MIN);
    EXPECT_EQ(UnitCodeTableView.GetCodeByStr(U("inH\u2082O@4degC")), INT_MIN);
    EXPECT_EQ(PressUnitTableView.GetCodeByStr(U("inH\u2082O@4DegC")), INT_MIN);
    EXPECT_EQ(PressUnitTableView.GetCodeByStr(U("inH2O@4degC")), INT_MIN);
    EXPECT_EQ(TempUnitTableView.GetCodeByStr(U("\u00BAC")), INT_MIN);
    // The one text here that is found. It is also the tail of the texts for 170 and 239, so a
    // search by partial match could return the wrong code.
    EXPECT_EQ(CellSetupUnitTableView.GetCodeByStr(U("mH\u2082O(4\u00B0C)")), 171);
    EXPECT_EQ(LengthNameTableView.GetCodeByStr(U("Centimeters")), INT_MIN);
    // A missing code gives index -1, whereas a missing text gives INT_MIN; callers have to test
    // for the right one. Code 32 is a temperature unit and so not in the pressure list.
    EXPECT_EQ(PressUnitTableView.GetIndexByCode(32), -1);
    EXPECT_TRUE(PressUnitTableView.GetStrByCode(32).isEmpty());
    EXPECT_TRUE(SensorTypeTableAView.GetStrByCode(0).isEmpty());
}

TEST(CodeTableContents, IndexesCallersRelyOn)
{
    // Table and text array share index 10, so a position found in one can be used in the other.
    EXPECT_EQ(CellSetupUnitTableView.GetIndexByCode(239), 10);
    EXPECT_STREQ(CellSetupUnitStr[10], "mmH\u2082O(4\u00B0C)");
    // Rows are not in code order here: code 4 comes before code 3, so sorting the table would
    // change both indexes.
    EXPECT_EQ(SealIsolatorTableView.GetIndexByCode(4), 1);
    EXPECT_EQ(SealIsolatorTableView.GetIndexByCode(3), 2);
    // The ZV718 sensor page splits table C on these indexes.
    EXPECT_EQ(SensorTypeTableCView.GetStr(0), U("0_500R"));
    EXPECT_EQ(SensorTypeTableCView.GetStr(1), U("0_4000R"));
    EXPECT_EQ(SensorTypeTableCView.GetStr(12), U("100MV"));
    // The user-unit page selects its lists by these positions.
    const int familyCodes[] = {65, 66, 67, 68, 69, 71, 72, 73, 0};
    // Position and code are not related by a fixed offset: 70 is skipped, and the last row, index
    // 8, has code 0.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(UnitFamilyTableView.GetCode(i), familyCodes[i]);
}

TEST(CodeTableContents, ParallelArraysWithoutTable)
{
    const char* const tem[] = {"\u00B0C", "\u00B0F", "\u00B0R", "K", "mV", "Ohm", "ft", "meter", "in", "cm", "mm"};
    const int temCodes[] = {32, 33, 34, 35, 36, 37, 44, 45, 47, 48, 49};
    // Checked at compile time, so the loop below can index both arrays up to the length of tem. An
    // entry added to either array stops the build until this list is extended.
    static_assert(std::size(tem) == std::size(TemUnitStr) && std::size(temCodes) == std::size(TemUnitCode));
    for (std::size_t i = 0; i < std::size(tem); ++i) {
        EXPECT_STREQ(TemUnitStr[i], tem[i]);
        EXPECT_EQ(TemUnitCode[i], temCodes[i]);
        // The short array must be a prefix of the long one; the bound keeps the loop from reading
        // beyond its end.
        if (i < std::size(TemUnitShortStr)) {
            EXPECT_STREQ(TemUnitShortStr[i], tem[i]);
        }
    }
    const char* const pv[] = {"SENSOR_1", "SENSOR_2", "SENSOR_1- SENSOR_2", "SENSOR_2- SENSOR_1", "MAXIMUM", "MINIMUM", "AVERAGE"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(PvTypeStr[i], pv[i]);
        // Code and index are the same for this list, unlike the next one.
        EXPECT_EQ(PvTypeCode[i], i);
    }
    EXPECT_STREQ(ColdTemStr[0], "Enable");
    // Codes run against the index here: entry 0 is Enable with code 1 and entry 1 is Disable with
    // code 0, so a list position cannot be used as the code.
    EXPECT_EQ(ColdTemCode[0], 1);
    EXPECT_STREQ(ColdTemStr[1], "Disable");
    EXPECT_EQ(ColdTemCode[1], 0);
    const char* const values[] = {"42000", "0.3", "1.5", "7", "38", "186", "700", "2100", "7000", "21000"};
    for (int i = 0; i < 10; ++i) {
        // Both arrays share the index: entry 3 is 3E with value 7. The values are texts and do not
        // rise throughout, as entry 0 holds the largest, 42000.
        EXPECT_EQ(std::string(MeaCodeStr[i]), std::to_string(i) + "E");
        EXPECT_STREQ(MeaValueStr[i], values[i]);
    }
}

TEST(CodeTableContents, TextConstants)
{
    // Comparison is by exact characters. The hyphen in this text is an underscore in the
    // constant's name, while the next text keeps its underscores, so the text cannot be derived
    // from the name.
    EXPECT_STREQ(ModelNVA_QX260, "NVA-QX260");
    EXPECT_STREQ(ModelKWX5530_QDL_F, "KWX5530_QDL_F");
    EXPECT_STREQ(ModelJ904, "J904");
    EXPECT_STREQ(SettingFileName, "VrSetting.ini");
    EXPECT_STREQ(LogFolderName, "Log");
}

}  // namespace
