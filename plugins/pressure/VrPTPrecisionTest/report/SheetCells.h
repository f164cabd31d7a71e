#pragma once

// Cells of one named worksheet of a workbook package: written in place into a copy of a template
// (text, whole numbers, single-precision numbers; every other cell, style and part kept), and read
// back for showing. Both take time in proportion to the sheet's size.

#include "SheetView.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace report {

struct CellValue {
    enum class Kind { Text, Integer, Real };
    Kind kind = Kind::Text;
    QString text;
    std::int64_t integer = 0;
    float real = 0;

    static CellValue Text(const QString& t) { return {Kind::Text, t, 0, 0}; }
    static CellValue Integer(std::int64_t v) { return {Kind::Integer, {}, v, 0}; }
    static CellValue Real(float v) { return {Kind::Real, {}, 0, v}; }
};

// Cell name ("C5") and value, in the order they are written.
using CellList = QList<QPair<QString, CellValue>>;

// Column (1 for A) and row (1-based) of a cell name; none for a name that is no cell of the
// format's 16,384 columns and 1,048,576 rows.
std::optional<QPair<int, int>> CellPosition(const QString& name);

// The shortest decimal that reads back as the same single-precision number, with a decimal point
// or exponent so that readers keep it a real number.
QByteArray RealText(float value);

// NoSheet also stands for a sheet that cannot be read: no XML, past the reader's bounds, or rows
// and cells numbered against the format's rules.
enum class FillResult { Filled, NotAWorkbook, NoSheet, BadCell };

// A copy of the template package with the cells written into the sheet of that name (matched
// without regard to letter case); a template workbook becomes an ordinary one. A template whose
// shared strings or styles cannot be read is refused, as ReadSheet would refuse its report.
FillResult FillSheet(const QByteArray& templateBytes, const QString& sheetName, const CellList& cells,
                     QByteArray& report);

// The same for a sheet part alone: its XML with the cells written.
FillResult FillSheetXml(const QByteArray& sheetXml, const CellList& cells, QByteArray& written);

// What the sheet of that name shows; none when the workbook, the sheet, or its shared strings or
// styles cannot be read.
std::optional<SheetView> ReadSheet(const QByteArray& workbookBytes, const QString& sheetName);

// What a sheet part shows, given the workbook's shared strings and styles.
std::optional<SheetView> ReadSheetXml(const QByteArray& sheetXml, const QStringList& sharedStrings,
                                      const QList<CellStyle>& styles);

} // namespace report
