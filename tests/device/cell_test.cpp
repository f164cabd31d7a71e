// What a cell takes from the device record, and the texts it makes, over a fake link.

#include "FakeLink.h"
#include "RecordingWindow.h"

#include "device/DeviceMessages.h"
#include "device/VrCellDevice.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

// Puts a cell at polling address 3, with the recording window as its owner, over a record filled
// with known values. The cell is declared last and so is destroyed first, while its owner and the
// link still exist.
class CellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cell.m_nAddress = 3;
        cell.m_hOwner = owner.handle;
        namespace off = DevTableOffset;
        HartDevTable& r = link.record;
        // This byte and the next setU8 at offset 2 form the type code 0xE0E1 that the tests
        // expect.
        r.setU8(off::ManufacturerIdCopy, 0xE0);
        r.setU8(2, 0xE1);
        r.setU16(off::ManufacturerId16, 0x6048);
        // The three bytes are read with the highest first: A0 B0 03 becomes 0xA0B003, and the
        // serial number below becomes 0x010203 in the same way.
        r.setU8(off::DeviceId, 0xA0);
        r.setU8(off::DeviceId + 1, 0xB0);
        r.setU8(off::DeviceId + 2, 0x03);
        r.setU8(off::TransducerSerial, 0x01);
        r.setU8(off::TransducerSerial + 1, 0x02);
        r.setU8(off::TransducerSerial + 2, 0x03);
        // Day, month and years since 1900: 5, 11, 99 reads as 1999-11-5, without zero padding.
        r.setU8(off::Date, 5);
        r.setU8(off::Date + 1, 11);
        r.setU8(off::Date + 2, 99);
        r.setU8(off::DeviceRevision, 3);
        r.setU8(off::SoftwareRevision, 12);
        r.setU16(off::ProductType, 0x0207);
    }

    FakeLink link;
    RecordingWindow owner;
    VrCellDevice cell;
};

TEST_F(CellTest, GetInfoReadsTheRecord)
{
    // Copies just the eight characters, so the terminator in the ninth place of tag survives.
    std::copy_n(" AB CD  ", 8, link.tag);
    cell.GetInfo();
    EXPECT_EQ(cell.m_wTypeCode, 0xE0E1);
    EXPECT_EQ(cell.m_wManuID, 0x6048);
    EXPECT_EQ(cell.m_strDate, QStringLiteral("1999-11-5"));
    EXPECT_EQ(cell.m_wDevRev, 3);
    EXPECT_EQ(cell.m_wSwRev, 12);
    EXPECT_EQ(cell.m_wProductType, 0x07) << "the low byte of the stored product type";
    EXPECT_EQ(cell.m_strTag, QStringLiteral(" AB CD  ")) << "untrimmed until the scan makes the node text";
    EXPECT_EQ(cell.m_strManufacturer, cell.m_strMfgName);
    EXPECT_EQ(cell.m_strDevType, cell.m_strTypeName);
    EXPECT_FALSE(cell.m_strManufacturer.isEmpty());
}

TEST_F(CellTest, SuccessfulScanMakesTheNodeText)
{
    std::copy_n(" AB CD  ", 8, link.tag);
    cell.ScanOnLine();
    EXPECT_EQ(link.sends, 4);
    EXPECT_EQ(cell.m_bOnLine.load(), 1);
    EXPECT_EQ(cell.m_bScan.load(), 1);
    // The scan trims the outer blanks and keeps the inner one; GetInfo alone leaves the tag as
    // read.
    EXPECT_EQ(cell.m_strTag, QStringLiteral("AB CD"));
    EXPECT_EQ(cell.m_strNodeTag, QStringLiteral("AB CD@Polling 3"));
    EXPECT_EQ(cell.m_nDeviceID, 0xA0B003u);
    EXPECT_EQ(cell.m_nSensorSN, 0x010203u);
    // Lets messages posted to the owner arrive before the list is compared.
    QCoreApplication::processEvents();
    const auto w = reinterpret_cast<WPARAM>(&cell);
    EXPECT_EQ(owner.Messages(), (std::vector{Msg(MsgCellScanning, w, 0), Msg(MsgCellResult, w, 0)}));
}

TEST_F(CellTest, BlankTagGivesANodeTextStartingWithTheAt)
{
    // The link's default tag is eight blanks, which trim to nothing before the @.
    cell.ScanOnLine();
    EXPECT_EQ(cell.m_strNodeTag, QStringLiteral("@Polling 3"));
}

TEST_F(CellTest, ErrorCodesKeepTheDeviceOnlineWithoutProductType)
{
    // The link still reports each exchange as answered, and an answer with an error code is enough
    // to keep the device online, so all four commands go out.
    link.status[0] = 64; // every command answered "not implemented"
    cell.ScanOnLine();
    EXPECT_EQ(link.sends, 4);
    EXPECT_EQ(cell.m_bOnLine.load(), 1);
    EXPECT_EQ(cell.m_wProductType, 0);
    EXPECT_EQ(link.record.u8(DevTableOffset::ProductType), 0);
    // The stored 0x0207 becomes 0x0200.
    EXPECT_EQ(link.record.u8(DevTableOffset::ProductType + 1), 0x02) << "only the low byte is cleared";
    EXPECT_EQ(link.record.u16(DevTableOffset::TypeCode), 0xE0E1);
}

TEST_F(CellTest, UpdateNodeTellsTheOwner)
{
    cell.m_strTag = QStringLiteral("NEW");
    cell.UpdateNode(3, 1);
    EXPECT_EQ(cell.m_strNodeTag, QStringLiteral("NEW@Polling 3"));
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.Messages(), (std::vector{Msg(MsgUpdateNode, 3, 1)}));
}

} // namespace
