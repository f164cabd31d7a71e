// The system manager, the current device and who closes the link.

#include "FakeLink.h"

#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "device/VrDeviceMgr.h"
#include "global/VrSetting.h"
#include "platform/ProgramFolder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace devicetest;

namespace {

// Resets the current device and its stored index, which are static and would otherwise carry over
// from one test to the next. The manager pointer is not reset here: each test relies on managers
// withdrawing themselves when destroyed.
class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(folder.path() + QLatin1Char('/'));
        VrSetting().SetSerialPort(QStringLiteral("/dev/pts/simulated"), QStringLiteral("sim"));
        VrDevice::SetCurrentDevice(nullptr);
        VrDevice::g_nDeviceIndex = -1;
    }
    void TearDown() override
    {
        VrDevice::SetCurrentDevice(nullptr);
        platform::SetProgramFolder(QString());
    }

    // Sets the two flags separately, since the online count looks at the first alone while the
    // valid count and IsCanScan need both.
    static void MakeUsable(VrCellDevice* cell, bool online, bool marked)
    {
        cell->m_bOnLine = online ? 1 : 0;
        cell->m_bScan = marked ? 1 : 0;
    }

    testsupport::TempDir folder;
    FakeLink link;
};

TEST_F(FacadeTest, WithoutManagerOrSelection)
{
    // Holds only if the managers of earlier tests have cleared this pointer on destruction.
    ASSERT_EQ(VrDevice::g_pDeviceMgr.load(), nullptr);
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), -1);
    EXPECT_EQ(VrDevice::GetCurDeviceType(), 0);
    EXPECT_EQ(VrDevice::GetOnlineDevCount(), -1);
    EXPECT_EQ(VrDevice::GetVaildDevCount(), -1);
    EXPECT_EQ(VrDevice::GetDevice(0), nullptr);
    EXPECT_EQ(VrDevice::GetLeftTreeHandle(), 0u);
    EXPECT_EQ(VrDevice::IsCanScan(0), 0);
}

TEST_F(FacadeTest, CellsAndCountsOfTheSystemManager)
{
    VrDeviceMgr mgr;
    // Any number will do, as the handle is only read back and no message is sent to it.
    mgr.m_hTree = 77;
    EXPECT_EQ(VrDevice::GetLeftTreeHandle(), 77u);
    EXPECT_EQ(mgr.GetDeviceAt(12)->m_nAddress, 12);
    EXPECT_EQ(mgr.GetDeviceAt(12)->m_strNodeTag, QStringLiteral("Polling 12"));
    EXPECT_EQ(VrDevice::GetDevice(12), mgr.GetDeviceAt(12));
    for (int bad : {-1, 64})
        EXPECT_EQ(VrDevice::GetDevice(bad), nullptr) << bad;

    // Cells 1 and 2 are online, which gives 2; only cell 1 is also marked, which gives 1 valid
    // device and the only address that can be scanned.
    MakeUsable(mgr.GetDeviceAt(1), true, true);
    MakeUsable(mgr.GetDeviceAt(2), true, false);
    MakeUsable(mgr.GetDeviceAt(3), false, true);
    EXPECT_EQ(VrDevice::GetOnlineDevCount(), 2);
    EXPECT_EQ(VrDevice::GetVaildDevCount(), 1);
    EXPECT_EQ(VrDevice::IsCanScan(1), 1);
    for (int i : {2, 3, 64, -1})
        EXPECT_EQ(VrDevice::IsCanScan(i), 0) << i;
}

TEST_F(FacadeTest, CurrentDeviceIndexFollowsTheCell)
{
    VrDeviceMgr mgr;
    VrCellDevice* cell = mgr.GetDeviceAt(5);
    cell->m_wTypeCode = 0xE0E1;
    VrDevice::SetCurrentDevice(cell);
    EXPECT_EQ(VrDevice::GetCurDeviceType(), 0xE0E1);

    MakeUsable(cell, true, true);
    // The getter also writes: it stores its result in g_nDeviceIndex, 5 here and -1 once the cell
    // has gone offline.
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), 5);
    EXPECT_EQ(VrDevice::g_nDeviceIndex.load(), 5);

    MakeUsable(cell, false, true); // went offline
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), -1);
    EXPECT_EQ(VrDevice::g_nDeviceIndex.load(), -1);

    MakeUsable(cell, true, true);
    // Called for its side effect of storing 5 again, so that the lines below can show that a null
    // device returns -1 without touching the stored index.
    VrDevice::GetCurrentDeviceIndex();
    VrDevice::SetCurrentDevice(nullptr); // the port node
    EXPECT_EQ(VrDevice::GetCurrentDeviceIndex(), -1);
    EXPECT_EQ(VrDevice::g_nDeviceIndex.load(), 5) << "no current cell leaves the stored index";
}

TEST_F(FacadeTest, DialogManagerGivesTheSystemBackWhenItGoes)
{
    VrDeviceMgr tree;
    ASSERT_NE(tree.OpenCommPort(), 0);
    EXPECT_EQ(tree.m_strPort, QStringLiteral("/dev/pts/simulated"));
    EXPECT_EQ(link.lastPort, QStringLiteral("/dev/pts/simulated"));
    // Taken after opening so that the checks below count only closes made later, whatever opening
    // itself did.
    const int closesAfterOpen = link.closes;

    // Constructing a manager makes it the system manager, ahead of the one already there.
    auto dialog = std::make_unique<VrDeviceMgr>();
    EXPECT_EQ(VrDevice::g_pDeviceMgr.load(), dialog.get());
    VrDevice::SetCurrentDevice(dialog->GetDeviceAt(0));
    dialog->CloseCommPort(); // never opened it: the tree's link stays
    dialog.reset();

    // The dialog's end makes the earlier manager current again and drops the current device, which
    // pointed into the dialog's own cells and would dangle.
    EXPECT_EQ(VrDevice::g_pDeviceMgr.load(), &tree);
    EXPECT_EQ(VrDevice::g_pDevice.load(), nullptr) << "a destroyed manager's cell is no longer current";
    EXPECT_EQ(VrDevice::GetDevice(0), tree.GetDeviceAt(0));
    EXPECT_EQ(link.closes, closesAfterOpen);

    tree.CloseCommPort();
    EXPECT_EQ(link.closes, closesAfterOpen + 1);
}

TEST_F(FacadeTest, DialogThatOpenedTheLinkHandsItBack)
{
    auto tree = std::make_unique<VrDeviceMgr>();
    tree->OpenCommPort();
    // Both managers open the link, so it has two users; the dialog's end leaves one and closes
    // nothing, and the tree's end closes it once.
    auto dialog = std::make_unique<VrDeviceMgr>();
    dialog->OpenCommPort();
    const int closes = link.closes;
    dialog.reset();
    EXPECT_EQ(link.closes, closes) << "the tree still uses the link";
    tree.reset();
    EXPECT_EQ(link.closes, closes + 1) << "the last opener closes it";
    EXPECT_EQ(VrDevice::g_pDeviceMgr.load(), nullptr);
}

TEST_F(FacadeTest, ManagerThatNeverOpenedTheLinkNeverClosesIt)
{
    { VrDeviceMgr mgr; }
    EXPECT_EQ(link.closes, 0);
}

TEST_F(FacadeTest, RestoringAManagerThatIsGoneIsRefused)
{
    VrDeviceMgr tree;
    VrDeviceMgr* gone = nullptr;
    {
        VrDeviceMgr dialog;
        // Keeps only the address; the manager is destroyed at the end of this block.
        gone = &dialog;
    }
    // Must be turned down by comparing the address with the living managers, since reading through
    // it would touch a dead object.
    VrDevice::SetDeviceMgr(gone);
    EXPECT_EQ(VrDevice::g_pDeviceMgr.load(), &tree);
    // Takes over as system manager, so the next call really has to switch back to the tree.
    VrDeviceMgr other;
    VrDevice::SetDeviceMgr(&tree);
    EXPECT_EQ(VrDevice::g_pDeviceMgr.load(), &tree);
    // Null is accepted, unlike a dead manager: the system is then left without one and the count
    // is -1.
    VrDevice::SetDeviceMgr(nullptr);
    EXPECT_EQ(VrDevice::GetOnlineDevCount(), -1);
}

} // namespace
