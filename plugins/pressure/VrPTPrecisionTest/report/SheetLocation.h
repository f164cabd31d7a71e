#pragma once

// Where a named worksheet lies in a workbook package: found through the package's and the
// workbook's relationships, as the format links its parts.

#include <QString>

#include <optional>

class WorkbookPackage;

namespace report {

struct SheetLocation {
    QString workbookPart;
    QString sheetPart;
};

// The workbook part and the part of the sheet of that name (matched without regard to letter
// case); none when the package has no such sheet, or a relationship leads nowhere.
std::optional<SheetLocation> LocateSheet(const WorkbookPackage& package, const QString& sheetName);

// The part that the workbook's first relationship of a type ending so ("/sharedStrings",
// "/styles") leads to; empty when there is none.
QString RelatedPart(const WorkbookPackage& package, const QString& workbookPart, const QString& typeSuffix);

// The workbook's content type made that of an ordinary workbook. False when the workbook part is
// not declared as an ordinary or template workbook (a macro-enabled one, for instance).
bool DeclareOrdinaryWorkbook(WorkbookPackage& package, const QString& workbookPart);

} // namespace report
