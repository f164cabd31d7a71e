#pragma once

// What the identity page shows of a device record, as texts, and the record's access rules.

#include "IdentityFields.h"

#include "fieldlink/HartDevTable.h"
#include "platform/WinTypes.h"

#include <QString>

struct IdentityView {
    IdentityFields fields; // polling = the device index shown
    QString manufacturer;
    QString deviceType;
    QString deviceId;
    QString uniqueId;
    QString universalRev;
    QString deviceRev;
    QString hardwareRev;
    QString softwareRev;
    QString alarm;
    QString writeProtect;
    QString vendor;
    bool writeProtected = false;
    bool specialFamily = false; // record bytes 1 and 2 are E0 E1 or 13 04
};

// langId: the interface language (1049 names three device types in Russian).
IdentityView MakeIdentityView(const HartDevTable& record, int index, WORD langId);

// "0.1f" of revision/10 below 100, else "0.2f" of revision/100 (23: "2.3", 123: "1.23").
QString SoftwareRevisionText(BYTE revision);

// The guarded family: record byte 7 0xE6 and byte 2 0x35.
bool IsGuardedDevice(const HartDevTable& record);
// The guarded device refuses changes while record byte 2428 is 1 and byte 2429 is not 3.
bool IsAccessLocked(const HartDevTable& record);
