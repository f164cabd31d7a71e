#pragma once

// What the special commands page shows of a device record: pure functions of the record, so the
// page and its tests read the same fields the same way.

#include "PTSpecIds.h"

#include "fieldlink/HartDevTable.h"
#include "global/CodeTable.h"

#include <QString>

#include <array>

namespace ptspec {

struct SpecialView {
    int lcdType = -1;       // item of the LCD list; -1 when the record's code is not one of its items
    int localOperation = -1; // item of the local operation list, or -1
    QString smallSignal;    // "%f"
    // The user-unit build.
    QString userValue;      // "%.3f"
    int userMode = -1;      // 0 disabled, 1 enabled, else -1
    int classCode = 0;      // as the device gave it
    int unitCode = 0;       // as the device gave it
    QString unitText;       // leading blanks removed
    QString unitName;       // the unit shown beside the values: the unit's name, or the unit text
    QString eu0;            // "%.3f"
    QString eu100;          // "%.3f"
    int points = 0;         // 0 to 16
    std::array<QString, kTablePoints> x; // "%.3f"
    std::array<QString, kTablePoints> y;
    // The display build.
    QString logo;           // trailing blanks removed
    int decimalDigits = -1; // 0 to 4, else -1
    int count = 0;
};

SpecialView MakeSpecialView(const HartDevTable& record, Build build);

// The sensor version text of the record (bytes 1524-1535 unpacked, the first 12 characters,
// blanks trimmed at both ends).
QString SensorVersionText(const HartDevTable& record);
// The version line: "<software><sw / 10 as %0.1f>, <sensor><text after the first V>", or
// `unknown` when the sensor text holds no V.
QString VersionLine(const HartDevTable& record, const QString& software, const QString& sensor,
                    const QString& unknown);

// The user-unit classes: row of a class code in the class list (-1 when the list does not hold
// it), and the unit list of a row (none for "Special").
int UserClassRow(int classCode);
int UserClassCode(int row);
CodeTable UserUnitList(int row);
inline constexpr int kUserClassRows = 9;
inline constexpr int kSpecialClassRow = 8;

} // namespace ptspec
