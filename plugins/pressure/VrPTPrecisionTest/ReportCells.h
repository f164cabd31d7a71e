#pragma once

// What one device's precision test report holds, cell by cell, in the order the cells are written.

#include "PrecisionPoints.h"
#include "report/SheetCells.h"

#include <QDateTime>
#include <QString>

namespace precision {

// The names the page holds from the device it read last, which every report carries.
struct PageNames {
    QString manufacturer;
    QString deviceType;
    QString unit;
};

inline const QString kReportSheet = QStringLiteral("sheet1");

// The cells of a device's report; recordUnit is the unit text of the device at the page's current
// index, when stamped is the local time of the report.
report::CellList ReportCells(const DeviceData& device, const PageNames& page, const QString& recordUnit,
                             const QDateTime& stamped);

} // namespace precision
