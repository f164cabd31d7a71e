// The identity page against the simulated loop on a pty, with the real device tree: one Apply that
// moves the device to another polling address and gives it a new tag. The device cell's texts are
// what the tree shows, so the write job hands its change of them to the UI thread; under
// ThreadSanitizer this test shows any write of them from the job itself.

#include "SimPageFixture.h"

#include "BasicInfoIds.h"

#include "sim/PackedAscii.h"

namespace {

using namespace simpage;

constexpr int kFrom = 1;
constexpr int kTo = 5;

hartsim::Device Transmitter()
{
    hartsim::Device d;
    d.hartRevision = 5;
    d.pollingAddress = kFrom;
    d.deviceId = 0x000101;
    d.tag = "PT-1";
    d.descriptor = "PRESSURE";
    d.message = "LINE 4 INLET";
    return d;
}

class IdentityPageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "Common"; }
    void SetUp() override
    {
        SetUpLoop({Transmitter()});
        Search({kFrom});
    }

    // Selects the device and waits for its identity page to show what the read brought (the read
    // job's end notice fills the controls) and for the job to let go of the page.
    CTablePage* ReadPage(int address, const QString& tag)
    {
        tree->SetSelectEnabled(true);
        const HTREEITEM node = tree->FindNode(tree->DeviceMgr().GetDeviceAt(address));
        EXPECT_NE(node, nullptr);
        if (!node)
            return nullptr;
        tree->Tree().SelectItem(node);
        if (!PumpUntil([&] { return Page(0) && Text(Page(0), basicinfo::IdTag) == tag && Idle(Page(0)); }))
            return nullptr;
        return Page(0);
    }

    QString NodeText(int address) const
    {
        const HTREEITEM node = tree->FindNode(tree->DeviceMgr().GetDeviceAt(address));
        return node ? tree->Tree().GetItemText(node) : QString();
    }
};

TEST_F(IdentityPageTest, ANewPollingAddressAndTagMoveTheDeviceAndRenameItsNode)
{
    CTablePage* page = ReadPage(kFrom, QStringLiteral("PT-1"));
    ASSERT_NE(page, nullptr);
    loop.log().clear();

    HookedPrompts prompts;
    SetText(page, basicinfo::IdTag, QStringLiteral("pt-new"));
    page->GetDlgItemAs<QComboBox>(basicinfo::IdPolling)->setCurrentIndex(kTo);
    Click(page, basicinfo::IdApply);
    // The node of the new address shows the new tag once the job has renamed the cell; the job
    // has then ended when the page is free again.
    ASSERT_TRUE(PumpUntil([&] { return NodeText(kTo) == "PT-NEW@Polling 5" && Idle(page); }))
        << NodeText(kTo).toStdString() << " | " << prompts.Texts().join(" | ").toStdString();

    const std::vector<Request> writes = RequestsOf({6, 18});
    ASSERT_EQ(writes.size(), 2u) << Describe(writes);
    EXPECT_EQ(writes[0].data, Bytes({kTo}));
    EXPECT_EQ(writes[1].data.left(6), QByteArray(reinterpret_cast<const char*>(hartsim::packAscii("PT-NEW", 8).data()), 6));
    EXPECT_EQ(loop.device(0).pollingAddress, kTo);
    EXPECT_EQ(loop.device(0).tag, "PT-NEW");

    const VrCellDevice* moved = tree->DeviceMgr().GetDeviceAt(kTo);
    EXPECT_EQ(moved->m_bOnLine.load(), 1);
    EXPECT_EQ(moved->m_strTag, "PT-NEW");
    EXPECT_EQ(tree->DeviceMgr().GetDeviceAt(kFrom)->m_bOnLine.load(), 0);
}

} // namespace
