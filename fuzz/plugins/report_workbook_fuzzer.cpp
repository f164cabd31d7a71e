// Arbitrary bytes as the precision test meets a workbook: as the template the user chose (its
// sheet "sheet1" filled with a report's kinds of cells) and as the saved report that Print Report
// reads for its preview; and the same bytes straight as a sheet part, unzipped, so that shapes of
// XML (deep nesting, entity declarations, long rows) reach the sheet reader and writer without
// passing the zip reader first. What was filled must read back.

#include "fuzz/support/RecyclingXercesMemory.h"
#include "report/SheetCells.h"

#include <cstdint>
#include <cstdlib>

namespace {

const report::CellList& Cells()
{
    static const report::CellList cells = {
        {QStringLiteral("C5"), report::CellValue::Text(QStringLiteral("PELVAR"))},
        {QStringLiteral("C7"), report::CellValue::Integer(15)},
        {QStringLiteral("A20"), report::CellValue::Real(25.0f)},
        {QStringLiteral("B31"), report::CellValue::Text(QStringLiteral("2024-03-05 14:07:09"))},
    };
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::UseRecyclingXercesMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    report::ReadSheet(bytes, QStringLiteral("sheet1"));
    QByteArray filled;
    if (report::FillSheet(bytes, QStringLiteral("sheet1"), Cells(), filled) == report::FillResult::Filled
        && !report::ReadSheet(filled, QStringLiteral("sheet1")))
        std::abort();

    const QStringList shared = {QStringLiteral("Manufacturer")};
    report::ReadSheetXml(bytes, shared, {});
    QByteArray written;
    if (report::FillSheetXml(bytes, Cells(), written) == report::FillResult::Filled
        && !report::ReadSheetXml(written, shared, {}))
        std::abort();
    return 0;
}
