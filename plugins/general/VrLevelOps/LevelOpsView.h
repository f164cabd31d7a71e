#pragma once

// What the level meter's page shows of a device record: pure functions of the record, so the page
// and its tests read the same fields the same way.

#include "fieldlink/HartDevTable.h"

#include <QString>

namespace levelops {

struct LevelView {
    int displayCode = -1;   // item of the display list; -1 when the record's code is not one of its five
    QString percentage;     // the chosen point's level, "%.1f" percent
    QString sensorValue;    // the chosen point's sensor original value, "%.3f"
    QString period;         // seconds, "%.1f"
    QString high;           // "%.1f"
    QString low;            // "%.1f"
    QString unit;           // the primary variable's unit
};

// point: 0 for calibration point 1, 1 for point 2.
LevelView MakeLevelView(const HartDevTable& record, int point);

// The primary variable's unit text: the device type's own unit list first, then the HART unit
// table, else "unknown".
QString PvUnitText(const HartDevTable& record);

} // namespace levelops
