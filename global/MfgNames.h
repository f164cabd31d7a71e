#pragma once

// Display names of a device's manufacturer and device type from its identity.

#include "platform/WinTypes.h"

#include <QString>

// Sets both names to "Undefined", then names the manufacturer and its device type from the
// built-in list. The manufacturer name stays only for the 16-bit manufacturer identification
// 0x601E; for our own identification 0x61D2 it is our fixed name; every other identification
// gives "Undefined". The device-type name is kept in every case. The expanded device type
// argument is not read.
void GetMfgIDandDevType(BYTE mfgCode, BYTE devType, WORD expandedDevType, WORD mfgId,
                        QString& mfgName, QString& devTypeName);
