/*
 * Scans one polling address and turns the link's device record into the cell's members. ScanOnLine
 * sends the identity commands in order, then asks for the optional product type; GetInfo,
 * GetSensorSN and GetTagDes afterwards decode copies of the record that the link keeps for the
 * address. An unanswered identity command takes the cell offline and ends its scan. Progress and
 * outcome reach the owner window as posted messages that carry the cell's pointer.
 */
#include "device/VrCellDevice.h"

#include "device/DeviceMessages.h"
#include "device/HartLinkApi.h"
#include "device/HartRetry.h"
#include "device/VrInfo.h"
#include "fieldlink/HartDevTable.h"
#include "global/MfgNames.h"
#include "platform/Thread.h"
#include "platform/Window.h"

#include <array>

namespace {

constexpr BYTE kAnswered = 0xF0;
constexpr BYTE kProductTypeSubCode = 0xF9;
constexpr BYTE kTagDesDateSize = 21;
constexpr BYTE kPackedTagSize = 6;
constexpr std::size_t kTagChars = 8;

// The byte at offset is the most significant one: 01 02 03 gives 0x010203, or 66051.
std::uint32_t BigEndian24(const HartDevTable& record, std::size_t offset)
{
    return static_cast<std::uint32_t>(record.u8(offset)) << 16
        | static_cast<std::uint32_t>(record.u8(offset + 1)) << 8 | record.u8(offset + 2);
}

// A copy of the record of an address, over the initial values so that a refused copy reads as a
// fresh record.
HartDevTable CopyRecord(int address)
{
    HartDevTable record = HartDevTable::Initial();
    device::Link().GetDevTable(static_cast<BYTE>(address), record.data(), static_cast<int>(kHartDevTableSize));
    return record;
}

} // namespace

VrCellDevice::VrCellDevice(const VrCellDevice& other)
{
    *this = other;
}

// Written out by hand because std::atomic members cannot be copied. Each one is loaded separately,
// so the copy is no single snapshot while another thread writes. A new member has to be added here
// or copies will lack it.
VrCellDevice& VrCellDevice::operator=(const VrCellDevice& other)
{
    if (this == &other)
        return *this;
    m_bOnLine = other.m_bOnLine.load();
    m_bScan = other.m_bScan.load();
    m_byRspCode = other.m_byRspCode.load();
    m_byDevStatus = other.m_byDevStatus.load();
    m_dwRspTextId = other.m_dwRspTextId.load();
    m_nSensorSN = other.m_nSensorSN;
    m_nDeviceID = other.m_nDeviceID;
    m_hOwner = other.m_hOwner.load();
    m_strDate = other.m_strDate;
    m_strManufacturer = other.m_strManufacturer;
    m_strTag = other.m_strTag;
    m_strDevType = other.m_strDevType;
    m_wTypeCode = other.m_wTypeCode;
    m_wDevRev = other.m_wDevRev;
    m_wSwRev = other.m_wSwRev;
    m_wManuID = other.m_wManuID;
    m_wProductType = other.m_wProductType;
    return *this;
}

// Any answer lets the scan go on, even one whose response code reports an error; ProcessRspCode
// stores and shows that code. stopped is written only when a stop was requested.
bool VrCellDevice::ScanIdentityCommand(WORD cmd, bool& stopped)
{
    const BYTE address = static_cast<BYTE>(m_nAddress);
    const HartReply reply = device::TransactWithRetry(
        [&] { return device::Link().Transact(cmd, address, nullptr, 0); }, {3, nullptr});
    if (platform::StopRequested()) {
        // A stopped pass leaves the cell as it found it apart from the online flag: neither the
        // record nor the user's scan mark is lost to the stop.
        stopped = true;
        return false;
    }
    VrInfo::ProcessRspCode(m_nAddress, reply, nullptr);
    if (reply.Answered())
        return true;
    // The old record must not be decoded as if the device were still there. Dropping the scan mark
    // makes the next pass skip this address.
    device::Link().ClearDevTable(address);
    m_bOnLine = 0;
    m_bScan = 0;
    platform::PostMessage(m_hOwner.load(), MsgCellResult, reinterpret_cast<WPARAM>(this), 0);
    return false;
}

void VrCellDevice::ScanProductType()
{
    const BYTE address = static_cast<BYTE>(m_nAddress);
    const BYTE request[1] = {kProductTypeSubCode};
    const HartReply reply = device::TransactWithRetry(
        [&] { return device::Link().Transact(188, address, request, 1); }, {3, nullptr});
    bool accepted = false;
    // ProcessRspCode runs only for an answered send, so silence on this optional command puts no
    // error text in the pane. An answer with an error code is treated like silence.
    if (reply.Answered())
        accepted = VrInfo::ProcessRspCode(m_nAddress, reply, nullptr) == kAnswered;
    if (!accepted) {
        // Not every device knows its product type; it stays online without one.
        m_wProductType = 0;
        // GetInfo reads m_wProductType from the record later in the scan, so zeroing the member
        // alone would not last.
        device::Link().ResetProductType(address);
    }
}

int VrCellDevice::ScanOnLine()
{
    // Until GetInfo has run, IsCanScan and the online counts leave this cell out.
    m_bOnLine = 0;
    platform::PostMessage(m_hOwner.load(), MsgCellScanning, reinterpret_cast<WPARAM>(this), 0);
    device::Link().SetCurrentIndex(static_cast<BYTE>(m_nAddress));

    bool stopped = false;
    for (WORD cmd : {WORD{0}, WORD{13}, WORD{14}}) {
        if (!ScanIdentityCommand(cmd, stopped))
            return 0;
    }
    ScanProductType();
    if (platform::StopRequested())
        return 0;

    // GetInfo comes first because SetTableInUse needs its m_wTypeCode, and GetTagDes later
    // replaces its untrimmed tag. The result message goes last, since its receiver reads the
    // finished texts.
    GetInfo();
    device::Link().SetTableInUse(static_cast<BYTE>(m_nAddress), m_wTypeCode);
    m_bOnLine = 1;
    m_bScan = 1;
    GetSensorSN();
    GetTagDes();
    platform::PostMessage(m_hOwner.load(), MsgCellResult, reinterpret_cast<WPARAM>(this), 0);
    return 0;
}

QString VrCellDevice::UnpackedTag() const
{
    BYTE tagDesDate[kTagDesDateSize] = {};
    device::Link().GetTagDesDate(static_cast<BYTE>(m_nAddress), tagDesDate, kTagDesDateSize);
    // Fieldlink writes no terminator: unpack into a zeroed buffer one character longer.
    std::array<char, kTagChars + 1> tag{};
    device::Link().UnpackAscii(tagDesDate, tag.data(), kPackedTagSize);
    return QString::fromLatin1(tag.data());
}

void VrCellDevice::GetInfo()
{
    namespace off = DevTableOffset;
    const HartDevTable record = CopyRecord(m_nAddress);
    m_strTag = UnpackedTag();

    QString manufacturer;
    QString devType;
    GetMfgIDandDevType(record.u8(off::ManufacturerIdCopy), record.u8(2), record.u16(off::DeviceType16),
                       record.u16(off::ManufacturerId16), manufacturer, devType);
    m_strManufacturer = manufacturer;
    m_strMfgName = manufacturer;
    m_strDevType = devType;
    m_strTypeName = devType;

    m_wManuID = record.u16(off::ManufacturerId16);
    // The manufacturer byte is the high half and record byte 2 the low half: 0x37 and 0x02 give
    // 0x3702, or 14082.
    m_wTypeCode = static_cast<WORD>(record.u8(off::ManufacturerIdCopy) * 256 + record.u8(2));
    // The record holds day, month and years since 1900; the text reverses them without zero
    // padding, so 5, 3, 124 becomes 2024-3-5.
    m_strDate = QStringLiteral("%1-%2-%3")
                    .arg(record.u8(off::Date + 2) + 1900)
                    .arg(record.u8(off::Date + 1))
                    .arg(record.u8(off::Date));
    m_wDevRev = record.u8(off::DeviceRevision);
    m_wSwRev = record.u8(off::SoftwareRevision);
    m_wProductType = record.u8(off::ProductType);
}

void VrCellDevice::GetSensorSN()
{
    const HartDevTable record = CopyRecord(m_nAddress);
    m_nSensorSN = BigEndian24(record, DevTableOffset::TransducerSerial);
    m_nDeviceID = BigEndian24(record, DevTableOffset::DeviceId);
}

void VrCellDevice::GetTagDes()
{
    m_strTag = UnpackedTag().trimmed();
    MakeNodeTag();
}

void VrCellDevice::MakeNodeTag()
{
    // Tag PT-1 at address 5 gives "PT-1@Polling 5".
    m_strNodeTag = m_strTag + QStringLiteral("@Polling %1").arg(m_nAddress);
}

void VrCellDevice::UpdateNode(int wParam, int lParam)
{
    MakeNodeTag();
    platform::PostMessage(m_hOwner.load(), MsgUpdateNode, static_cast<WPARAM>(wParam), lParam);
}

void VrCellDevice::SpecialHartRcv()
{
    device::Link().SpecialRcv(0, 0, 0);
    device::Link().SpecialRcv(m_wTypeCode, m_wDevRev, m_wSwRev);
}
