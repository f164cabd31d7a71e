#pragma once

// What the cyclic scan page shows, apart from the widgets: the values a device record holds,
// the rows and labels by device type, and the scan log's name and line.

#include "fieldlink/HartDevTable.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <ctime>

namespace scandevice {

inline constexpr std::size_t kColdJunctionOffset = 212;

struct ScanValues {
    float pv = 0.0f;
    float sv = 0.0f;
    float tv = 0.0f;
    float qv = 0.0f;
    float current = 0.0f;
    float percent = 0.0f;
    float coldJunction = 0.0f;
    int variableCount = 0; // dynamic variables in the last command-3 answer
    QString pvUnit, svUnit, tvUnit, qvUnit;
};
ScanValues ReadScanValues(const HartDevTable& record);

struct HiddenRows {
    bool coldJunction = false;
    bool sv = false;
    bool tvAndQv = false;
};
// hasConfiguration: whether the device type has a configuration of its own.
HiddenRows RowsHiddenForType(WORD typeCode, WORD languageId, bool hasConfiguration);

struct RowLabelTexts {
    int pv = 0;
    int sv = 0;
};
RowLabelTexts RowLabelsForType(WORD typeCode);

// The SV unit label: fixed for some types, else the record's SV unit once the device reports
// two or more dynamic variables.
QString SvUnitForType(WORD typeCode, const ScanValues& values);
// The PV unit label: "unknown" when the record gives none.
QString PvUnitText(const ScanValues& values);

// "N%02d_" of the address, the local time as "%m%d%y%H%M%S", ".log".
QString LogFileName(int address, std::time_t when);
// "<local time>:Polling->%02d, PV->%f %s, I->%f mA, Percent->%f %%, SV->%f C " and CR LF, UTF-8.
QByteArray LogLine(std::time_t when, int address, const ScanValues& values, const QString& pvUnit, float sv);

// "%.6f" as every value field shows it.
QString ValueText(float value);

} // namespace scandevice
