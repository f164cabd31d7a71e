#pragma once

// The unit list a device type offers for its primary variable: temperature transmitters use the
// temperature-module list, level meters the length list, the 0xE0D1 flow meter the flow list and
// every other type the pressure list.

#include "platform/WinTypes.h"

#include <QString>

class VrUnit
{
public:
    // Position of the unit code in the device type's list; -1 when absent.
    static int GetUnitMatrixIndexByCode(int unitCode, WORD devType);
    // Text at a position of the device type's list; empty for a position outside it (devices
    // report unit codes outside the list, whose look-up gives -1).
    static QString GetUnitName(int position, WORD devType);
    // Code at a position of the device type's list; INT_MIN for a position outside it.
    static int GetUnitCode(int position, WORD devType);
};
