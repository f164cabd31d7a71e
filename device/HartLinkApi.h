#pragma once

// What Device needs of the HART link, in one place. Production code goes straight to Fieldlink's
// exports; tests that only check how Device reacts to an answer put a fake link in its place.

#include "fieldlink/HartReply.h"
#include "platform/WinTypes.h"

#include <QString>

namespace device {

class HartLinkApi {
public:
    virtual ~HartLinkApi() = default;

    // One exchange, answered with its own reply (HartTransact).
    virtual HartReply Transact(WORD command, BYTE address, const BYTE* data, BYTE length) = 0;

    virtual BYTE GetDevTable(BYTE address, BYTE* out, int length) = 0;
    virtual BYTE GetTagDesDate(BYTE address, BYTE* out, BYTE length) = 0;
    // Unpacks count Packed-ASCII bytes (GetDevAsciiTag); writes 4 * count / 3 characters.
    virtual void UnpackAscii(const BYTE* packed, char* out, BYTE count) = 0;
    virtual BYTE SetTableInUse(BYTE address, WORD typeCode) = 0;
    virtual BYTE ClearDevTable(BYTE address) = 0;
    virtual BYTE ResetProductType(BYTE address) = 0;
    virtual void SetCurrentIndex(BYTE address) = 0;

    virtual int InitComm(const QString& port) = 0;
    virtual BYTE ReturnAllThread() = 0;
    virtual void SpecialRcv(WORD typeCode, WORD deviceRevision, WORD softwareRevision) = 0;
};

// The link in use: Fieldlink unless a test installed another.
HartLinkApi& Link();
// Installs a link for the whole process (nullptr restores Fieldlink); the caller keeps it.
void SetLink(HartLinkApi* link);

} // namespace device
