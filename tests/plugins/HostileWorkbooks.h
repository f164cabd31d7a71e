/*
 * Each test workbook starts as XML text: SheetXml wraps rows in a worksheet, Parts carries the
 * pieces that vary, and Workbook surrounds them with the fixed package entries and has
 * WorkbookPackage zip the list. WorkbookOfRows is the short way for cases where only the rows
 * matter. Shapes runs its cases through these helpers and pairs the resulting bytes with the
 * outcome expected of filling and of previewing. The helpers keep no state between calls, so they
 * can be called in any order.
 */
#pragma once

// Workbooks made in memory for the precision test's report reader and writer: an ordinary one of
// given sheet rows, and the hostile shapes a user might put in Template/ or pick for Print Report,
// each a few kilobytes zipped. Shared by the report tests and the workbook benchmark.

#include "report/SheetCells.h"
#include "report/WorkbookPackage.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <vector>

namespace hostile {

// The content type of the main part is what marks a package as an ordinary workbook or as a
// template.
inline const QString kSheetType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
inline const QString kTemplateType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");
// Cells with t="s" refer to these by zero-based index: 0 is "Maker", 1 is "Rich text", which a
// reader has to join from two formatted runs.
inline const QByteArray kSharedStrings =
    "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>Maker</t></si><si><r><t>Rich </t></r><r><t>text</t></r></si></sst>";

// A sheet part holding the given rows.
inline QByteArray SheetXml(const QByteArray& rows, const QByteArray& prolog = {})
{
    // The prolog sits between the XML declaration and the root element, the one place a DOCTYPE
    // may stand. Rows go in unescaped.
    return "<?xml version=\"1.0\"?>" + prolog
        + "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + rows
        + "</sheetData></worksheet>";
}

// Everything but the sheet has a usable default, so a case sets only what it is about.
struct Parts {
    QString workbookType = kSheetType;
    QString sheetName = QStringLiteral("sheet1");
    QByteArray sheet;
    QByteArray sharedStrings = kSharedStrings;
    // Entries added after the workbook's own, under any name.
    QList<QPair<QString, QByteArray>> extra;
};

// A workbook of one sheet, with shared strings, in the form other programs write.
inline QByteArray Workbook(const Parts& p)
{
    // Without the overrides the three parts would count as plain application/xml by their
    // extension.
    const QString types = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"%1\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "</Types>").arg(p.workbookType);
    const QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>";
    // The name is inserted as it is, so one with & or a quote must come already escaped. The r:id
    // is looked up in the workbook's own relationships, not in the package's, which also has an
    // rId1.
    const QString workbook = QStringLiteral(
        "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
                                 .arg(p.sheetName);
    // These targets are relative to xl/, the folder of the workbook part.
    const QByteArray workbookRels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "</Relationships>";
    QList<QPair<QString, QByteArray>> parts = {{QStringLiteral("[Content_Types].xml"), types.toUtf8()},
                                               {QStringLiteral("_rels/.rels"), rels},
                                               {QStringLiteral("xl/workbook.xml"), workbook.toUtf8()},
                                               {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
                                               {QStringLiteral("xl/sharedStrings.xml"), p.sharedStrings},
                                               {QStringLiteral("xl/worksheets/sheet1.xml"), p.sheet}};
    // Appended, so an extra entry named like a standard one joins it in the list instead of
    // replacing it.
    parts += p.extra;
    // When the package cannot be created the result is an empty array.
    return WorkbookPackage::Create(parts).value_or(QByteArray());
}

inline QByteArray WorkbookOfRows(const QByteArray& rows)
{
    Parts p;
    p.sheet = SheetXml(rows);
    return Workbook(p);
}

inline QByteArray EntityProlog(int valueBytes)
{
    // EntityProlog(4) gives an entity e of "vvvv"; each &e; in the sheet then expands to those
    // four bytes.
    return "<!DOCTYPE worksheet [<!ENTITY e \"" + QByteArray(valueBytes, 'v') + "\">]>";
}

// What the reader or the writer does with a shape.
enum class Outcome { Refused, Handled };

struct Shape {
    const char* name;
    QByteArray workbook;
    Outcome fill;    // as a template of Generate Report
    Outcome preview; // as a report picked for Print Report
};

// Each hostile shape as a whole workbook, made anew on every call.
inline std::vector<Shape> Shapes()
{
    using O = Outcome;
    std::vector<Shape> shapes;
    const QByteArray cell = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>";
    {
        // Every <x> is closed again, so the XML is well formed and depth alone is the reason to
        // refuse it.
        const int depth = 100000;
        Parts p;
        p.sheet = SheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray("<x>").repeated(depth)
                           + QByteArray("</x>").repeated(depth) + "</t></is></c></row>");
        shapes.push_back({"sheet nested 100,000 deep", Workbook(p), O::Refused, O::Refused});
    }
    // Expanded, the cell text would be 999 MiB or about 62 MiB, from only 2,997 bytes of
    // references.
    for (const int kib : {1024, 64}) {
        Parts p;
        p.sheet = SheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray("&e;").repeated(999)
                               + "</t></is></c></row>",
                           EntityProlog(kib * 1024));
        shapes.push_back({kib == 1024 ? "1 MiB entity referenced 999 times" : "64 KiB entity referenced 999 times",
                          Workbook(p), O::Refused, O::Refused});
    }
    shapes.push_back({"5 million rows", WorkbookOfRows(QByteArray("<row/>").repeated(5000000)), O::Refused, O::Refused});
    {
        QByteArray attributes;
        // The names a0 to a79999 differ because XML forbids repeated attributes; comparing each
        // pair would take about 3.2 billion steps.
        for (int i = 0; i < 80000; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"1\"";
        shapes.push_back({"a cell of 80,000 attributes", WorkbookOfRows("<row r=\"1\"><c r=\"A1\"" + attributes + "/></row>"),
                          O::Refused, O::Refused});
    }
    {
        Parts p;
        // The index is 2^32 - 1, which is -1 as a signed 32-bit number, while the table holds one
        // string.
        p.sheet = SheetXml(cell + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>4294967295</v></c></row>");
        // The counts are only claims, so a reader must not reserve memory by them.
        p.sharedStrings = "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "count=\"4294967295\" uniqueCount=\"4294967295\"><si><t>one</t></si></sst>";
        shapes.push_back({"shared-string count 4,294,967,295", Workbook(p), O::Handled, O::Handled});
        // The sheet stays the same; this time the entries really are there, 25 MB of them before
        // zipping.
        p.sharedStrings = "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            + QByteArray("<si/>").repeated(5000000) + "</sst>";
        shapes.push_back({"5 million shared strings", Workbook(p), O::Refused, O::Refused});
    }
    // The last row a sheet may have, 2^20, so it must be accepted. Its cell has no reference and
    // takes its column from its position.
    shapes.push_back({"row 1,048,576", WorkbookOfRows(cell + "<row r=\"1048576\"><c t=\"inlineStr\"><is><t>last</t></is></c></row>"),
                      O::Handled, O::Handled});
    // The largest 32-bit int: beyond the row limit, and adding one to it would overflow.
    shapes.push_back({"row 2,147,483,647", WorkbookOfRows(cell + "<row r=\"2147483647\"><c><v>1</v></c></row>"),
                      O::Refused, O::Refused});
    // XFD, column 16,384, is the last one allowed; XFE is 16,385.
    shapes.push_back({"column XFE", WorkbookOfRows("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"), O::Refused,
                      O::Refused});
    shapes.push_back({"rows out of order", WorkbookOfRows("<row r=\"5\"/><row r=\"3\"/>"), O::Refused, O::Refused});
    // A parent path, an absolute path, a backslash and a drive letter.
    for (const char* name : {"../../x", "/tmp/x", "xl\\x", "C:/x"}) {
        Parts p;
        // The sheet is ordinary, which leaves the entry name as the only ground for refusal.
        p.sheet = SheetXml(cell);
        p.extra = {{QString::fromLatin1(name), "outside"}};
        shapes.push_back({name, Workbook(p), O::Refused, O::Refused});
    }
    return shapes;
}

} // namespace hostile
