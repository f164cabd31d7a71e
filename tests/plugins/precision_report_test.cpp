// The precision test report: a copy of the program's template with the cells of one device written
// into sheet "sheet1", checked by an independent reader (openpyxl) cell by cell, with every other
// cell of the template kept; templates that are damaged or no workbook of the right kind are
// refused, and so is each hostile shape of workbook within the reader's bounds; the sheet read
// back for the print preview with the template's look, drawn page by page; and reports saved
// without ever replacing another.

#include "HostileWorkbooks.h"
#include "PrecisionReportCheck.h"
#include "ReportCells.h"
#include "ReportFile.h"
#include "SheetLayout.h"
#include "SheetPainter.h"
#include "report/SheetCells.h"
#include "report/WorkbookPackage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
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

// Every column and every row holds values of its own, so that a cell written to the wrong place
// reads back wrong: a range of -50 to 150, percentages that are no standard pressures, readings
// and errors that differ from row to row.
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
    d.upperRange = 150.0f;
    d.lowerRange = -50.0f;
    d.function = QStringLiteral("linear");
    d.damping = 0.4f;
    const float percent[kPointCount] = {0.0f, 20.0f, 45.0f, 70.0f, 95.0f};
    const float reading[kPointCount] = {-49.9f, -9.7f, 40.6f, 90.2f, 140.75f};
    for (int k = 0; k < kPointCount; ++k) {
        d.percent[k] = percent[k];
        d.standard[k] = d.lowerRange + 2.0f * percent[k];
        d.measuredPressure[k] = reading[k];
        d.theoreticalCurrent[k] = TheoreticalCurrent(percent[k]);
        d.measuredCurrent[k] = d.theoreticalCurrent[k] + 0.011f * float(k + 1);
        d.error[k] = (reading[k] - d.standard[k]) / 2.0f;
    }
    return d;
}

// The page's unit (of the device read last) and the unit of the device at the page's index differ.
const PageNames kNames{QStringLiteral("PELVAR"), QStringLiteral("PT-800 series"), QStringLiteral("kPa")};
const QString kRecordUnit = QStringLiteral("bar");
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
        {"C13", QStringLiteral("150.000 kPa")},
        {"C14", QStringLiteral("-50.000 kPa")},
        {"F13", QStringLiteral("linear")},
        {"F14", 0.4f},
        {"G18", QStringLiteral("bar")},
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
        ASSERT_EQ(report::FillSheet(templateBytes, kReportSheet, ReportCells(d, kNames, kRecordUnit, kWhen),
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

TEST(PrecisionReport, TheSheetReadsBackWithTheTemplatesLook)
{
    QByteArray report;
    ASSERT_EQ(report::FillSheet(ReadAll(TemplatePath("en")), kReportSheet,
                                ReportCells(Device(), kNames, kRecordUnit, kWhen), report),
              report::FillResult::Filled);
    const auto sheet = report::ReadSheet(report, QStringLiteral("SHEET1"));
    ASSERT_TRUE(sheet);
    const auto text = [&](int row, int column) { return sheet->cells.value({row, column}).text; };
    EXPECT_EQ(text(5, 3), "PELVAR");
    EXPECT_EQ(text(5, 2), "Manufacturer"); // a label of the template
    EXPECT_EQ(text(22, 4), "40.600");      // as the cell's format "0.000" shows it
    EXPECT_EQ(text(22, 3), "40.000");
    EXPECT_EQ(text(22, 1), "45.000");
    EXPECT_EQ(text(22, 2), "3"); // a number of the template in General format
    EXPECT_TRUE(sheet->cells.value({22, 2}).number);
    EXPECT_EQ(text(7, 3), "15");
    EXPECT_EQ(sheet->rows, 31);
    EXPECT_EQ(sheet->columns, 7);
    EXPECT_DOUBLE_EQ(sheet->columnWidths.value(6), 30.0);
    EXPECT_DOUBLE_EQ(sheet->rowHeights.value(19), 36.0);

    // The title: bold, 16 points, centred over the merged A1:G1.
    const report::CellStyle title = sheet->StyleOf(sheet->cells.value({1, 1}));
    EXPECT_TRUE(title.bold);
    EXPECT_DOUBLE_EQ(title.points, 16.0);
    EXPECT_EQ(title.horizontal, report::CellStyle::Align::Center);
    ASSERT_EQ(sheet->merged.size(), 1);
    EXPECT_EQ(sheet->merged[0].firstColumn, 1);
    EXPECT_EQ(sheet->merged[0].lastColumn, 7);
    EXPECT_EQ(sheet->merged[0].lastRow, 1);
    // Column headings: bold, wrapped, bordered; the values bordered in plain type; an empty
    // bordered cell of the template is kept for its borders.
    const report::CellStyle heading = sheet->StyleOf(sheet->cells.value({19, 5}));
    EXPECT_TRUE(heading.bold && heading.wrap);
    EXPECT_EQ(heading.left, report::CellStyle::Line::Thin);
    const report::CellStyle value = sheet->StyleOf(sheet->cells.value({24, 7}));
    EXPECT_FALSE(value.bold);
    EXPECT_EQ(value.bottom, report::CellStyle::Line::Thin);
    EXPECT_EQ(value.decimals, 3);
    EXPECT_FALSE(sheet->StyleOf(sheet->cells.value({5, 2})).bold);
    EXPECT_TRUE(sheet->StyleOf(sheet->cells.value({3, 1})).bold);
}

// A workbook in the form other programs write: shared strings, a formula in a cell the report
// overwrites, rows and cells without their numbers.
QByteArray Package(const QString& workbookType, const QString& sheetName, const QByteArray& sheetData)
{
    hostile::Parts p;
    p.workbookType = workbookType;
    p.sheetName = sheetName;
    p.sheet = hostile::SheetXml(sheetData);
    return hostile::Workbook(p);
}

using hostile::kSheetType;
using hostile::kTemplateType;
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
    EXPECT_EQ(sheet->cells.value({5, 2}).text, "Maker");
    EXPECT_EQ(sheet->cells.value({5, 3}).text, "PELVAR"); // the formula's value replaced
    EXPECT_EQ(sheet->cells.value({6, 1}).text, "1.5");    // a row without its number is row 6
    EXPECT_EQ(sheet->cells.value({6, 2}).text, "7");
    EXPECT_EQ(sheet->cells.value({6, 8}).text, "3");
    EXPECT_EQ(sheet->cells.value({7, 2}).text, "new row");
    EXPECT_EQ(sheet->cells.value({9, 1}).text, "1");
    EXPECT_EQ(sheet->cells.value({1, 1}).text, "#NUM!");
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

// Each hostile shape, made here, is refused or handled, as a template and as a report; what is
// handled fills and reads back, and its preview draws a page.
TEST(PrecisionReport, HostileWorkbooksAreRefusedOrHandledWithinTheReadersBounds)
{
    const report::CellList cells = {{QStringLiteral("C5"), report::CellValue::Text(QStringLiteral("PELVAR"))},
                                    {QStringLiteral("G24"), report::CellValue::Real(0.375f)}};
    for (const hostile::Shape& shape : hostile::Shapes()) {
        ASSERT_FALSE(shape.workbook.isEmpty()) << shape.name;
        QByteArray out = "untouched";
        const report::FillResult filled = report::FillSheet(shape.workbook, kReportSheet, cells, out);
        if (shape.fill == hostile::Outcome::Refused) {
            EXPECT_NE(filled, report::FillResult::Filled) << shape.name;
            EXPECT_EQ(out, "untouched") << shape.name;
        } else {
            ASSERT_EQ(filled, report::FillResult::Filled) << shape.name;
            const auto back = report::ReadSheet(out, kReportSheet);
            ASSERT_EQ(back.has_value(), shape.preview == hostile::Outcome::Handled) << shape.name;
            if (back) {
                EXPECT_EQ(back->cells.value({24, 7}).text, "0.375") << shape.name;
            }
        }
        const auto sheet = report::ReadSheet(shape.workbook, kReportSheet);
        EXPECT_EQ(sheet.has_value(), shape.preview == hostile::Outcome::Handled) << shape.name;
        if (sheet) {
            QBuffer pdf;
            pdf.open(QIODevice::WriteOnly);
            QPdfWriter writer(&pdf);
            QPainter painter(&writer);
            EXPECT_EQ(PaintSheet(*sheet, writer, painter), 1) << shape.name;
        }
    }
}

TEST(PrecisionReport, SheetPartsAloneAreReadAndFilledAsInAWorkbook)
{
    const QByteArray rows = "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>";
    const auto sheet = report::ReadSheetXml(hostile::SheetXml(rows), {QStringLiteral("Maker")}, {});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cells.value({2, 2}).text, "Maker");
    QByteArray written;
    ASSERT_EQ(report::FillSheetXml(hostile::SheetXml(rows), {{QStringLiteral("A1"), report::CellValue::Integer(7)}}, written),
              report::FillResult::Filled);
    EXPECT_LT(written.indexOf("r=\"A1\""), written.indexOf("r=\"B2\""));
    // A document type has no place in a workbook's parts.
    EXPECT_FALSE(report::ReadSheetXml(hostile::SheetXml(rows, "<!DOCTYPE worksheet>"), {}, {}));
}

QByteArray Cell(int row, int column, const QByteArray& text, int style = 0)
{
    const QByteArray name = QByteArray(1, char('A' + column - 1)) + QByteArray::number(row);
    return "<c r=\"" + name + "\" s=\"" + QByteArray::number(style) + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

int PagesOf(const report::SheetView& sheet)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&writer);
    return PaintSheet(sheet, writer, painter);
}

TEST(PrecisionReport, ThePreviewDrawsTheRowsThatHoldCellsPageByPage)
{
    // The report: one page.
    QByteArray report;
    ASSERT_EQ(report::FillSheet(ReadAll(TemplatePath("en")), kReportSheet,
                                ReportCells(Device(), kNames, kRecordUnit, kWhen), report),
              report::FillResult::Filled);
    const auto filled = report::ReadSheet(report, kReportSheet);
    ASSERT_TRUE(filled);
    EXPECT_EQ(PagesOf(*filled), 1);

    // Rows 1 and 1,048,576: two rows and the room of three empty ones between them.
    auto far = report::ReadSheetXml(hostile::SheetXml("<row r=\"1\">" + Cell(1, 1, "first") + "</row><row r=\"1048576\">"
                                                      + Cell(1048576, 1, "last") + "</row>"),
                                    {}, {});
    ASSERT_TRUE(far);
    const SheetLayout layout(*far, 10.0, 1.0);
    ASSERT_EQ(layout.Bands().size(), 3u);
    EXPECT_EQ(layout.Bands()[1].row, 0);
    EXPECT_DOUBLE_EQ(layout.Bands()[1].height, 3 * 15.0);
    EXPECT_EQ(layout.Bands()[2].row, 1048576);
    EXPECT_EQ(PagesOf(*far), 1);

    // Rows enough for several pages: every row on one page only, the pages in order.
    QByteArray rows;
    for (int r = 1; r <= 400; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\">" + Cell(r, 1, QByteArray::number(r)) + "</row>";
    const auto tall = report::ReadSheetXml(hostile::SheetXml(rows), {}, {});
    ASSERT_TRUE(tall);
    const SheetLayout tallLayout(*tall, 10.0, 1.0);
    const auto pages = tallLayout.Pages(500.0);
    ASSERT_EQ(pages.size(), 13u); // 33 rows of 15 points to a page of 500, and 4 on the last
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].first, p == 0 ? 0 : pages[p - 1].second);
        const double height = tallLayout.Bands()[pages[p].second - 1].top + tallLayout.Bands()[pages[p].second - 1].height
            - tallLayout.Bands()[pages[p].first].top;
        EXPECT_LE(height, 500.0);
    }
    EXPECT_EQ(pages.back().second, 400);
    EXPECT_GT(PagesOf(*tall), 1);
}

TEST(PrecisionReport, ATextStaysInItsCellUnlessTheCellsBesideItAreEmpty)
{
    report::CellStyle centred;
    centred.horizontal = report::CellStyle::Align::Center;
    const QByteArray rows = "<row r=\"1\">" + Cell(1, 1, "Title", 1) + "</row>"
                            "<row r=\"2\">" + Cell(2, 1, "A long label") + Cell(2, 3, "next") + "</row>"
                            "<row r=\"3\">" + Cell(3, 1, "A long label") + Cell(3, 2, "next") + "</row>"
                            "<row r=\"4\">" + Cell(4, 4, "last column") + "</row>";
    auto sheet = report::ReadSheetXml(hostile::SheetXml(rows), {}, {report::CellStyle(), centred});
    ASSERT_TRUE(sheet);
    sheet->merged << report::CellRange{1, 1, 1, 3};
    const SheetLayout layout(*sheet, 10.0, 1.0);
    ASSERT_EQ(layout.Columns(), 4);
    const std::pair<int, int> page(0, 4);
    // The merged title spans its range; a label flows over the empty B2 up to C2; beside a
    // filled B3 it keeps to A3; in the last column it keeps to its cell; a text that does not
    // flow keeps to its cell.
    EXPECT_DOUBLE_EQ(layout.TextArea(1, 1, false, page).right(), layout.Left(4));
    EXPECT_DOUBLE_EQ(layout.TextArea(2, 1, true, page).right(), layout.Left(3));
    EXPECT_DOUBLE_EQ(layout.TextArea(3, 1, true, page).right(), layout.Left(2));
    EXPECT_DOUBLE_EQ(layout.TextArea(4, 4, true, page).right(), layout.Left(5));
    EXPECT_DOUBLE_EQ(layout.TextArea(2, 1, false, page).right(), layout.Left(2));
    EXPECT_DOUBLE_EQ(layout.TextArea(2, 1, true, page).top(), layout.Bands()[1].top);
}

TEST(PrecisionReport, AReportNeverReplacesAnother)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("PrecisionTestDatas20240305140709_1234(0x4D2Hex).xlsx");
    EXPECT_EQ(NumberedName(name, 1), name);
    EXPECT_EQ(NumberedName(name, 2), "PrecisionTestDatas20240305140709_1234(0x4D2Hex)_2.xlsx");
    QStringList written;
    for (const char* bytes : {"first", "second", "third"})
        written << SaveNewFile(dir.path(), name, bytes);
    EXPECT_EQ(written, (QStringList{dir.filePath(name), dir.filePath(NumberedName(name, 2)),
                                    dir.filePath(NumberedName(name, 3))}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadAll(written[i]), QByteArray(i == 0 ? "first" : i == 1 ? "second" : "third"));
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    // A folder that cannot be written to: nothing written, nothing named.
    EXPECT_TRUE(SaveNewFile(dir.filePath(QStringLiteral("missing")), name, "x").isEmpty());
}

} // namespace
