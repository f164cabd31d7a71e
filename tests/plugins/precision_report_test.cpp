// The precision test report: a copy of the program's template with the cells of one device written
// into sheet "sheet1", checked by an independent reader (openpyxl) cell by cell, with every other
// cell of the template kept; templates that are damaged or no workbook of the right kind are
// refused; and the sheet read back for the print preview.

#include "PrecisionReportCheck.h"
#include "ReportCells.h"
#include "report/SheetCells.h"
#include "report/WorkbookPackage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace precision;
using precisioncheck::Expected;

QString TemplatePath(const char* language)
{
    return QStringLiteral(TALVIK_PLUGIN_MODULE_DIR "/Template/template_%1.xlsx").arg(QLatin1String(language));
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

DeviceData Device()
{
    DeviceData d;
    d.address = 8;
    d.deviceId = 1234;
    d.sensorSerial = 0x0ABCDE;
    d.tag = QStringLiteral("PT-801");
    d.universalRevision = 5;
    d.softwareRevision = 15;
    d.hardwareRevision = 2;
    d.unit = QStringLiteral("kPa");
    d.upperRange = 100.0f;
    d.lowerRange = 0.0f;
    d.function = QStringLiteral("linear");
    d.damping = 0.4f;
    for (int k = 0; k < kPointCount; ++k) {
        d.percent[k] = 25.0f * k;
        d.standard[k] = 25.0f * k;
        d.measuredPressure[k] = 25.0f * k + 0.2f;
        d.theoreticalCurrent[k] = 4.0f + 4.0f * k;
        d.measuredCurrent[k] = 4.0f + 4.0f * k + 0.032f;
        d.error[k] = 0.2f;
    }
    return d;
}

const PageNames kNames{QStringLiteral("PELVAR"), QStringLiteral("PT-800 series"), QStringLiteral("kPa")};
const QDateTime kWhen(QDate(2024, 3, 5), QTime(14, 7, 9));

std::vector<Expected> ExpectedCells(const DeviceData& d)
{
    std::vector<Expected> e = {
        {"C5", QStringLiteral("PELVAR")},
        {"F5", QStringLiteral("PT-800 series")},
        {"C6", QStringLiteral("1234(0x4D2Hex)")},
        {"F6", QStringLiteral("703710(0xABCDEHex)")},
        {"C7", 15},
        {"F7", 2},
        {"C8", 5},
        {"F8", QStringLiteral("PT-801")},
        {"C13", QStringLiteral("100.000 kPa")},
        {"C14", QStringLiteral("0.000 kPa")},
        {"F13", QStringLiteral("linear")},
        {"F14", 0.4f},
        {"G18", QStringLiteral("kPa")},
        {"B31", QStringLiteral("2024-03-05 14:07:09")},
    };
    static const char* const names[6][5] = {{"A20", "A21", "A22", "A23", "A24"}, {"C20", "C21", "C22", "C23", "C24"},
                                             {"D20", "D21", "D22", "D23", "D24"}, {"E20", "E21", "E22", "E23", "E24"},
                                             {"F20", "F21", "F22", "F23", "F24"}, {"G20", "G21", "G22", "G23", "G24"}};
    const Points* columns[6] = {&d.percent, &d.standard, &d.measuredPressure, &d.theoreticalCurrent, &d.measuredCurrent,
                                &d.error};
    for (int c = 0; c < 6; ++c)
        for (int k = 0; k < kPointCount; ++k)
            e.push_back({names[c][k], (*columns[c])[k]});
    return e;
}

TEST(PrecisionReport, EveryCellOfTheMapIsWrittenAndTheTemplateKept)
{
    for (const char* language : {"en", "zh"}) {
        const QString templatePath = TemplatePath(language);
        const QByteArray templateBytes = ReadAll(templatePath);
        const DeviceData d = Device();
        QByteArray report;
        ASSERT_EQ(report::FillSheet(templateBytes, kReportSheet, ReportCells(d, kNames, QStringLiteral("kPa"), kWhen),
                                    report),
                  report::FillResult::Filled)
            << language;
        QTemporaryDir dir;
        const QString path = dir.filePath(ReportFileName(d.deviceId, kWhen));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(report);
        out.close();
        EXPECT_TRUE(precisioncheck::ReportMatches(templatePath, path, ExpectedCells(d))) << language;
    }
}

TEST(PrecisionReport, TheSheetReadsBackForThePreview)
{
    QByteArray report;
    ASSERT_EQ(report::FillSheet(ReadAll(TemplatePath("en")), kReportSheet,
                                ReportCells(Device(), kNames, QStringLiteral("kPa"), kWhen), report),
              report::FillResult::Filled);
    const auto sheet = report::ReadSheet(report, QStringLiteral("SHEET1"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cells.value({5, 3}), "PELVAR");
    EXPECT_EQ(sheet->cells.value({5, 2}), "Manufacturer"); // a label of the template
    EXPECT_EQ(sheet->cells.value({22, 4}), "50.200"); // as the cell's format "0.000" shows it
    EXPECT_EQ(sheet->cells.value({22, 2}), "3");      // a number of the template in General format
    EXPECT_EQ(sheet->cells.value({7, 3}), "15");
    EXPECT_EQ(sheet->rows, 31);
    EXPECT_EQ(sheet->columns, 7);
    EXPECT_DOUBLE_EQ(sheet->columnWidths.value(6), 30.0);
}

// A workbook of the given parts, and one in the form other programs write: shared strings, a
// formula in a cell the report overwrites, rows and cells without their numbers.
QByteArray Package(const QString& workbookType, const QString& sheetName, const QByteArray& sheetData)
{
    const QString types = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"%1\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "</Types>").arg(workbookType);
    const QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>";
    const QString workbook = QStringLiteral(
        "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
                                 .arg(sheetName);
    const QByteArray workbookRels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "</Relationships>";
    const QByteArray sheet = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                             "<sheetData>" + sheetData + "</sheetData></worksheet>";
    const QByteArray shared = "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              "<si><t>Maker</t></si><si><r><t>Rich </t></r><r><t>text</t></r></si></sst>";
    const auto bytes = WorkbookPackage::Create({{QStringLiteral("[Content_Types].xml"), types.toUtf8()},
                                                {QStringLiteral("_rels/.rels"), rels},
                                                {QStringLiteral("xl/workbook.xml"), workbook.toUtf8()},
                                                {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
                                                {QStringLiteral("xl/sharedStrings.xml"), shared},
                                                {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
    EXPECT_TRUE(bytes);
    return bytes.value_or(QByteArray());
}

const QString kSheetType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
const QString kTemplateType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");
const QByteArray kForeignRows = "<row r=\"5\"><c r=\"B5\" t=\"s\"><v>0</v></c><c r=\"C5\"><f>1+1</f><v>2</v></c></row>"
                                "<row><c t=\"s\"><v>1</v></c><c><v>7</v></c></row>"
                                "<row r=\"9\"><c r=\"A9\"><v>1</v></c></row>";

TEST(PrecisionReport, ForeignTemplatesAreFilledWhereTheirCellsStand)
{
    // A template workbook (.xltx) becomes an ordinary workbook; the sheet is found by its name.
    const QByteArray tpl = Package(kTemplateType, QStringLiteral("Sheet1"), kForeignRows);
    const report::CellList cells = {{QStringLiteral("C5"), report::CellValue::Text(QStringLiteral("PELVAR"))},
                                    {QStringLiteral("H6"), report::CellValue::Integer(3)},
                                    {QStringLiteral("A6"), report::CellValue::Real(1.5f)},
                                    {QStringLiteral("B7"), report::CellValue::Text(QStringLiteral("new row"))},
                                    {QStringLiteral("A1"), report::CellValue::Real(std::nanf(""))}};
    QByteArray out;
    ASSERT_EQ(report::FillSheet(tpl, QStringLiteral("sheet1"), cells, out), report::FillResult::Filled);
    WorkbookPackage pkg;
    ASSERT_TRUE(pkg.Open(out));
    EXPECT_TRUE(pkg.Part(QStringLiteral("[Content_Types].xml"))->contains(kSheetType.toUtf8()));
    EXPECT_EQ(*pkg.Part(QStringLiteral("xl/sharedStrings.xml")), *[&] {
        WorkbookPackage before;
        before.Open(tpl);
        return before.Part(QStringLiteral("xl/sharedStrings.xml"));
    }());
    const auto sheet = report::ReadSheet(out, QStringLiteral("sheet1"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cells.value({5, 2}), "Maker");
    EXPECT_EQ(sheet->cells.value({5, 3}), "PELVAR"); // the formula's value replaced
    EXPECT_EQ(sheet->cells.value({6, 1}), "1.5");    // a row without its number is row 6
    EXPECT_EQ(sheet->cells.value({6, 2}), "7");
    EXPECT_EQ(sheet->cells.value({6, 8}), "3");
    EXPECT_EQ(sheet->cells.value({7, 2}), "new row");
    EXPECT_EQ(sheet->cells.value({9, 1}), "1");
    EXPECT_EQ(sheet->cells.value({1, 1}), "#NUM!");
    const QByteArray xml = *pkg.Part(QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_FALSE(xml.contains("<f>")) << xml.toStdString();
    // Rows and cells stay in order: row 1 before 5, row 7 between 6 and 9, H6 after B6.
    EXPECT_LT(xml.indexOf("r=\"1\""), xml.indexOf("r=\"5\""));
    EXPECT_LT(xml.indexOf("r=\"7\""), xml.indexOf("r=\"9\""));
    EXPECT_LT(xml.indexOf("<v>7</v>"), xml.indexOf("r=\"H6\""));

    // openpyxl reads the result as a workbook.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("foreign.xlsx")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out);
    f.close();
    QProcess reader;
    reader.start(QStringLiteral(TALVIK_DEBIAN_PYTHON),
                 {QStringLiteral("-c"), QStringLiteral("import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1])['Sheet1'];"
                                                       "print(ws['C5'].value, ws['A6'].value, ws['H6'].value, ws['B7'].value)"),
                  f.fileName()});
    ASSERT_TRUE(reader.waitForFinished(120000));
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), "PELVAR 1.5 3 new row")
        << reader.readAllStandardError().toStdString();
}

TEST(PrecisionReport, WhatIsNoUsableTemplateIsRefused)
{
    const report::CellList cells = {{QStringLiteral("C5"), report::CellValue::Text(QStringLiteral("x"))}};
    QByteArray truncated = ReadAll(TemplatePath("en"));
    truncated.chop(truncated.size() / 2);
    struct Case {
        const char* what;
        QByteArray bytes;
        QString sheet;
        report::FillResult result;
    };
    const Case cases[] = {
        {"nothing", QByteArray(), QStringLiteral("sheet1"), report::FillResult::NotAWorkbook},
        {"a text file", QByteArray("not a workbook at all"), QStringLiteral("sheet1"), report::FillResult::NotAWorkbook},
        {"half a workbook", truncated, QStringLiteral("sheet1"), report::FillResult::NotAWorkbook},
        {"no sheet of that name", Package(kSheetType, QStringLiteral("Data"), kForeignRows), QStringLiteral("sheet1"),
         report::FillResult::NoSheet},
        {"a macro-enabled workbook", Package(QStringLiteral("application/vnd.ms-excel.sheet.macroEnabled.main+xml"),
                                             QStringLiteral("sheet1"), kForeignRows),
         QStringLiteral("sheet1"), report::FillResult::NotAWorkbook},
        {"a sheet that is no XML", Package(kSheetType, QStringLiteral("sheet1"), "<row><c"), QStringLiteral("sheet1"),
         report::FillResult::NoSheet},
    };
    for (const Case& c : cases) {
        QByteArray out = "untouched";
        EXPECT_EQ(report::FillSheet(c.bytes, c.sheet, cells, out), c.result) << c.what;
        EXPECT_EQ(out, "untouched") << c.what;
    }
    QByteArray out;
    // A cell name that is none.
    EXPECT_EQ(report::FillSheet(ReadAll(TemplatePath("en")), kReportSheet,
                                {{QStringLiteral("5C"), report::CellValue::Integer(1)}}, out),
              report::FillResult::BadCell);
}

TEST(PrecisionReport, CellNamesAndRealTexts)
{
    EXPECT_EQ(report::CellPosition(QStringLiteral("A1")), (QPair<int, int>(1, 1)));
    EXPECT_EQ(report::CellPosition(QStringLiteral("G24")), (QPair<int, int>(7, 24)));
    EXPECT_EQ(report::CellPosition(QStringLiteral("AA10")), (QPair<int, int>(27, 10)));
    EXPECT_EQ(report::CellPosition(QStringLiteral("XFD1048576")), (QPair<int, int>(16384, 1048576)));
    for (const char* bad : {"", "A", "1", "A0", "a1", "XFE1", "A1048577", "A01", "A1B", "AAAA1"})
        EXPECT_FALSE(report::CellPosition(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(report::RealText(50.2f), "50.2");
    EXPECT_EQ(report::RealText(50.0f), "50.0");
    EXPECT_EQ(report::RealText(-0.032f), "-0.032");
    EXPECT_EQ(report::RealText(1e-10f), "1e-10");
}

} // namespace
