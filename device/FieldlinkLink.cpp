// The link Device uses unless a test installs another: Fieldlink's exported interface.

#include "device/HartLinkApi.h"

#include "fieldlink/HartComm.h"

#include <atomic>

namespace device {
namespace {

// Holds no state: each method hands its arguments unchanged to one Fieldlink function, so a single
// object can serve the whole process.
class FieldlinkLink final : public HartLinkApi {
public:
    HartReply Transact(WORD command, BYTE address, const BYTE* data, BYTE length) override
    {
        return HartTransact(command, address, data, length);
    }
    BYTE GetDevTable(BYTE address, BYTE* out, int length) override { return HartGetDevTable(address, out, length); }
    BYTE GetTagDesDate(BYTE address, BYTE* out, BYTE length) override
    {
        return HartGetTagDesDate(address, out, length);
    }
    void UnpackAscii(const BYTE* packed, char* out, BYTE count) override { GetDevAsciiTag(packed, out, count); }
    BYTE SetTableInUse(BYTE address, WORD typeCode) override { return HartSetTableInUse(address, typeCode); }
    // The leading :: picks the global function; without it the name would resolve to this member,
    // which would call itself without end.
    BYTE ClearDevTable(BYTE address) override { return ::ClearDevTable(address); }
    BYTE ResetProductType(BYTE address) override { return ::ResetProductType(address); }
    void SetCurrentIndex(BYTE address) override { ::SetCurrentIndex(address); }
    int InitComm(const QString& port) override { return InitHartComm(port); }
    BYTE ReturnAllThread() override { return HartReturnAllThread(); }
    void SpecialRcv(WORD typeCode, WORD deviceRevision, WORD softwareRevision) override
    {
        ::SpecialRcv(typeCode, deviceRevision, softwareRevision);
    }
};

FieldlinkLink& fieldlinkLink()
{
    // Built on first use, and only once even when several threads get here together.
    static FieldlinkLink link;
    return link;
}

std::atomic<HartLinkApi*> g_link{nullptr};

} // namespace

HartLinkApi& Link()
{
    HartLinkApi* link = g_link.load(std::memory_order_acquire);
    return link ? *link : fieldlinkLink();
}

// The release store pairs with the acquire load in Link(), so a thread that sees the new pointer
// also sees the object behind it fully built. References that Link() returned earlier still lead
// to the previous link.
void SetLink(HartLinkApi* link)
{
    g_link.store(link, std::memory_order_release);
}

} // namespace device
