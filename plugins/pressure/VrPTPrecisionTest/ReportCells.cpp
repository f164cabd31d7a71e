/*
 * Turns one device's test data into a list of cell addresses and values: fixed information cells
 * first, then the table of test points, then the time stamp. Values that differ by device come
 * from its DeviceData, while the names in PageNames are the same for each report of a run.
 */
#include "ReportCells.h"

namespace precision {

using report::CellValue;

report::CellList ReportCells(const DeviceData& d, const PageNames& page, const QString& recordUnit,
                             const QDateTime& stamped)
{
    report::CellList cells = {
        {QStringLiteral("C5"), CellValue::Text(page.manufacturer)},
        {QStringLiteral("F5"), CellValue::Text(page.deviceType)},
        {QStringLiteral("C6"), CellValue::Text(IdText(d.deviceId))},
        {QStringLiteral("F6"), CellValue::Text(IdText(d.sensorSerial))},
        {QStringLiteral("C7"), CellValue::Integer(d.softwareRevision)},
        {QStringLiteral("F7"), CellValue::Integer(d.hardwareRevision)},
        {QStringLiteral("C8"), CellValue::Integer(d.universalRevision)},
        {QStringLiteral("F8"), CellValue::Text(d.tag)},
        {QStringLiteral("C13"), CellValue::Text(Fixed3(d.upperRange) + QLatin1Char(' ') + page.unit)},
        {QStringLiteral("C14"), CellValue::Text(Fixed3(d.lowerRange) + QLatin1Char(' ') + page.unit)},
        {QStringLiteral("F13"), CellValue::Text(d.function)},
        {QStringLiteral("F14"), CellValue::Real(d.damping)},
        {QStringLiteral("G18"), CellValue::Text(recordUnit)},
    };
    // The letters are the template's columns. B is left out, so the percentages in A are followed
    // by the standard pressures in C.
    const std::pair<char, const Points*> columns[] = {{'A', &d.percent},          {'C', &d.standard},
                                                      {'D', &d.measuredPressure}, {'E', &d.theoreticalCurrent},
                                                      {'F', &d.measuredCurrent},  {'G', &d.error}};
    // Point k goes to row 20 + k: the third standard pressure (k = 2) lands in C22.
    for (const auto& [column, points] : columns)
        for (int k = 0; k < kPointCount; ++k)
            cells.append({QLatin1Char(column) + QString::number(20 + k), CellValue::Real((*points)[k])});
    cells.append({QStringLiteral("B31"), CellValue::Text(stamped.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))});
    return cells;
}

} // namespace precision
