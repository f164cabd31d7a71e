// The loop scan end to end against the simulated field devices.

#include "LoopFixture.h"

#include "device/DeviceMessages.h"
#include "device/VrDevice.h"
#include "fieldlink/HartComm.h"

#include <thread>

using namespace devicetest;

namespace {

using Commands = std::vector<int>;

class ScanTest : public LoopFixture {};

TEST_F(ScanTest, MarkedAddressesGetTheIdentityCommandsAndReport)
{
    // Of the two bytes 01 07 given here, only the 07 is expected in m_wProductType below.
    hartsim::Device withType = SimDevice(1, 0xA0B001);
    withType.profile = hartsim::kProductTypeProfile;
    withType.extra["productType"] = {0x01, 0x07};
    Add(withType);
    Add(SimDevice(3, 0xA0B003)); // knows no product type
    Add(SimDevice(5, 0xA0B005)); // present, but not marked
    Open();

    ASSERT_TRUE(Scan({1, 2, 3}));

    // Address 1 answers every command, 2 is silent and 3 refuses 188, so one pass shows all three
    // outcomes. Address 5 would answer too, which proves that the mark, not the presence of a
    // device, decides what is sent.
    EXPECT_EQ(CommandsTo(1), (Commands{0, 13, 14, 188}));
    EXPECT_EQ(CommandsTo(2), (Commands{0, 0, 0})) << "a silent address gets three sends of command 0 only";
    EXPECT_EQ(CommandsTo(3), (Commands{0, 13, 14, 188}));
    EXPECT_TRUE(CommandsTo(5).empty());
    EXPECT_TRUE(CommandsTo(-1).empty()) << "nothing goes to the long address of an empty record";
    for (const Sent& s : Requests()) {
        if (s.command == 188) {
            EXPECT_EQ(s.data, hartsim::Bytes{0xF9});
        }
    }

    VrCellDevice* one = mgr->GetDeviceAt(1);
    EXPECT_EQ(one->m_bOnLine.load(), 1);
    EXPECT_EQ(one->m_bScan.load(), 1);
    EXPECT_EQ(one->m_wProductType, 0x07);
    EXPECT_EQ(one->m_wTypeCode, 0xE0E1);
    EXPECT_EQ(one->m_wManuID, 0x6048);
    EXPECT_EQ(one->m_nDeviceID, 0xA0B001u);
    EXPECT_EQ(one->m_nSensorSN, 0x123456u);
    EXPECT_EQ(one->m_wDevRev, 4);
    EXPECT_EQ(one->m_wSwRev, 9);
    EXPECT_EQ(one->m_strTag, QStringLiteral("PT-1"));
    EXPECT_EQ(one->m_strNodeTag, QStringLiteral("PT-1@Polling 1"));
    EXPECT_EQ(one->m_strDate, QStringLiteral("2021-3-17"));

    VrCellDevice* two = mgr->GetDeviceAt(2);
    EXPECT_EQ(two->m_bOnLine.load(), 0);
    EXPECT_EQ(two->m_bScan.load(), 0) << "a failed scan clears the mark";
    EXPECT_EQ(two->m_strNodeTag, QStringLiteral("Polling 2"));

    VrCellDevice* three = mgr->GetDeviceAt(3);
    EXPECT_EQ(three->m_bOnLine.load(), 1) << "a refused 188 keeps the device online";
    EXPECT_EQ(three->m_wProductType, 0);

    // Each marked cell reports its start and its end, then the pass its end, once.
    const auto w = [](VrCellDevice* c) { return reinterpret_cast<WPARAM>(c); };
    // The whole list is compared, so order and count both matter: two messages for each of the
    // three marked cells in address order, then one for the pass, seven in all. The silent cell 2
    // reports its result just as the others do.
    std::vector<Received> expected;
    for (VrCellDevice* c : {one, two, three}) {
        expected.push_back(Msg(MsgCellScanning, w(c), 0));
        expected.push_back(Msg(MsgCellResult, w(c), 0));
    }
    expected.push_back(Msg(MsgScanFinished, 0, 0));
    EXPECT_EQ(tree.Messages(), expected);

    // Devices 1 and 3 count. Device 5 is on the loop but was never scanned, so it does not.
    EXPECT_EQ(mgr->GetOnLineCount(), 2);
    EXPECT_EQ(VrDevice::GetVaildDevCount(), 2);
    EXPECT_FALSE(VrLock::IsLocked()) << "the pass gives the lock back";

    BYTE record[2508];
    ASSERT_EQ(HartGetDevTable(1, record, sizeof record), 0xF0);
    EXPECT_EQ(record[0], 1) << "the record is marked in use";
    // The type code is stored low byte first: 0xE1 at 1536 and 0xE0 at 1537 give 0xE0E1. The shift
    // binds tighter than the OR, so no brackets are needed.
    EXPECT_EQ(record[1536] | record[1537] << 8, 0xE0E1);
}

TEST_F(ScanTest, UnansweredSendsAreRepeatedUpToThreeTimes)
{
    // The value Add returns picks the device a fault applies to; the second fault passes -1
    // instead and hits both devices.
    const int one = Add(SimDevice(1, 0xA0B001));
    Add(SimDevice(4, 0xA0B004));
    Open();
    loop.addFault({hartsim::FaultKind::NoAnswer, one, 13, -1, -1, 2}); // two lost answers
    loop.addFault({hartsim::FaultKind::NoAnswer, -1, 188});

    ASSERT_TRUE(Scan({1, 4}));

    // The third send of 13 is answered, so the pass goes on to 14 as if nothing was lost. Command
    // 188 stays unanswered and stops after its three sends.
    EXPECT_EQ(CommandsTo(1), (Commands{0, 13, 13, 13, 14, 188, 188, 188}));
    EXPECT_EQ(CommandsTo(4), (Commands{0, 13, 14, 188, 188, 188}));
    // Losing 188 costs only the product type, which stays 0; the devices remain online because 0,
    // 13 and 14 were answered.
    for (int a : {1, 4}) {
        EXPECT_EQ(mgr->GetDeviceAt(a)->m_bOnLine.load(), 1) << a;
        EXPECT_EQ(mgr->GetDeviceAt(a)->m_wProductType, 0) << a;
    }
    EXPECT_EQ(tree.Of(MsgCellResult).size(), 2u);
}

TEST_F(ScanTest, DeviceLostAtCommand14GoesOfflineAndUnmarked)
{
    // The first, fault-free pass puts the device online, so that the second one has a state and a
    // record to take away.
    const int one = Add(SimDevice(1, 0xA0B001));
    Open();
    ASSERT_TRUE(Scan({1}));
    ASSERT_EQ(mgr->GetDeviceAt(1)->m_bOnLine.load(), 1);

    loop.addFault({hartsim::FaultKind::NoAnswer, one, 14});
    tree.Clear();
    ASSERT_TRUE(Scan({1}));
    // Only the second pass is listed here. After three lost answers to 14 the pass gives the
    // address up, so 188 is not sent.
    EXPECT_EQ(CommandsTo(1), (Commands{0, 13, 14, 14, 14}));
    EXPECT_EQ(mgr->GetDeviceAt(1)->m_bOnLine.load(), 0);
    EXPECT_EQ(mgr->GetDeviceAt(1)->m_bScan.load(), 0);
    BYTE record[2508];
    ASSERT_EQ(HartGetDevTable(1, record, sizeof record), 0xF0);
    // The read still returns 0xF0 for a cleared record, so its bytes have to be checked; the zeros
    // include byte 0, the in-use mark.
    EXPECT_EQ(std::count(record, record + sizeof record, 0), 2508) << "the record is cleared";
    EXPECT_FALSE(pane.Of(VrInfo::MsgInfoPane).empty());
    EXPECT_EQ(pane.Of(VrInfo::MsgInfoPane).back().text, QStringLiteral("Error: No response."));
}

TEST_F(ScanTest, PassWithoutMarksSendsNothingAndFinishes)
{
    Add(SimDevice(1, 0xA0B001));
    Open();
    ASSERT_TRUE(Scan({}));
    EXPECT_TRUE(Requests().empty());
    // The end of the pass is reported even when no cell was scanned, so whoever waits for
    // MsgScanFinished is not left waiting.
    EXPECT_EQ(tree.Messages(), (std::vector{Msg(MsgScanFinished, 0, 0)}));
    EXPECT_EQ(pane.Of(VrInfo::MsgInfoLight).front(), Msg(VrInfo::MsgInfoLight, 0, 1));
}

TEST_F(ScanTest, SecondRequestWhileAPassRunsChangesNothing)
{
    // No device is added, so each address costs its full answer waits and the first pass is still
    // running when the second request comes.
    Open();
    for (int a = 0; a < 64; ++a)
        mgr->GetDeviceAt(a)->m_bScan = 1;
    mgr->ScanOnLine();
    ASSERT_TRUE(PumpUntil([&] { return !tree.Of(MsgCellScanning).empty(); }));
    // The lamp messages serve as the probe for a restart. They are counted only once a cell is
    // being scanned, when those from the start of the first pass are already in.
    const std::size_t lampResets = pane.Of(VrInfo::MsgInfoLight).size();
    mgr->ScanOnLine();
    EXPECT_EQ(pane.Of(VrInfo::MsgInfoLight).size(), lampResets);
    mgr->StopScan();
}

TEST_F(ScanTest, StopEndsThePassPromptlyAndFreesItsLock)
{
    Open();
    for (int a = 0; a < 64; ++a)
        mgr->GetDeviceAt(a)->m_bScan = 1; // a full pass of silent addresses would take long
    mgr->ScanOnLine();
    // A second cell being started shows that the pass has already worked through one silent
    // address.
    ASSERT_TRUE(PumpUntil([&] { return tree.Of(MsgCellScanning).size() >= 2; }));
    const auto before = std::chrono::steady_clock::now();
    mgr->StopScan();
    const auto took = std::chrono::steady_clock::now() - before;
    // A whole pass over 64 silent addresses would take three answer waits each.
    EXPECT_LT(took, 64 * 3 * kAnswerWait / 4) << "the pass ends at its next send";
    EXPECT_FALSE(mgr->IsScanning());
    EXPECT_FALSE(VrLock::IsLocked());
    // Notices still in the queue are delivered first; otherwise a late MsgScanFinished would go
    // unseen by the next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(tree.Of(MsgScanFinished).empty());
    EXPECT_LT(tree.Of(MsgCellScanning).size(), 64u);
    // The addresses the pass did not finish keep their marks.
    EXPECT_EQ(mgr->GetDeviceAt(63)->m_bScan.load(), 1);
}

TEST_F(ScanTest, StopLeavesAnotherHoldersLockAlone)
{
    Add(SimDevice(1, 0xA0B001));
    Open();
    std::atomic<bool> release{false};
    std::atomic<bool> held{false};
    std::thread other([&] {
        // The lock is taken and released on this thread, so it belongs to a party that is neither
        // the scan nor the test's own thread.
        held = VrLock::TryLock(0) == 1;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        VrLock::UnLock();
    });
    ASSERT_TRUE(PumpUntil([&] { return held.load(); }));

    mgr->GetDeviceAt(1)->m_bScan = 1;
    mgr->ScanOnLine(); // waits for the lock
    // The pass is stopped while it has no lock of its own, so StopScan must not release the one it
    // finds taken.
    mgr->StopScan();
    EXPECT_TRUE(VrLock::IsLocked()) << "the other holder keeps its lock";
    EXPECT_TRUE(Requests().empty());
    // The other thread holds the lock until this flag is set, so it has to come before the join.
    release = true;
    other.join();
    EXPECT_FALSE(VrLock::IsLocked());
}

TEST_F(ScanTest, BusyLockDropsThePassSilently)
{
    Add(SimDevice(1, 0xA0B001));
    Open();
    ASSERT_EQ(VrLock::TryLock(0), 1);
    mgr->GetDeviceAt(1)->m_bScan = 1;
    mgr->ScanOnLine();
    // The lock is kept until the pass has given up; released any earlier, it could still be taken
    // by the pass, which would then send.
    ASSERT_TRUE(PumpUntil([&] { return !mgr->IsScanning(); }));
    VrLock::UnLock();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tree.Messages().empty());
    EXPECT_TRUE(Requests().empty());
    // A dropped pass leaves the mark set, unlike an address that was tried and stayed silent.
    EXPECT_EQ(mgr->GetDeviceAt(1)->m_bScan.load(), 1);
}

} // namespace
