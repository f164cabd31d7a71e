// The information pane against the device manager's own status reporting: the message sequences
// VrInfo sends for a pair of status bytes light exactly the lamps they stand for.

#include "AppFixture.h"

#include "app/InfoView.h"
#include "app/LampImages.h"
#include "device/VrInfo.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

class CountingHost : public VrInfoPaneHost {
public:
    void SetStatusText(const QString& text) override { status = text; }
    void OpenInfoPane() override { ++opened; }
    QString status;
    int opened = 0;
};

class StatusMessagesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        pane = std::make_unique<VrInfoView>(nullptr, &host);
        VrInfo::SetInfoHwnd(pane->GetSafeHwnd());
    }
    void TearDown() override
    {
        VrInfo::SetInfoHwnd(0);
        pane.reset();
        ProgramFolderTest::TearDown();
    }
    CountingHost host;
    std::unique_ptr<VrInfoView> pane;
};

TEST_F(StatusMessagesTest, StatusBytesLightTheirLamps)
{
    struct Case {
        BYTE status[2];
        std::set<int> lit;
        bool opensPane;
    } const cases[] = {
        {{0x00, 0x00}, {}, false},
        {{0x00, 0x90}, {0, 3}, false},
        {{0x00, 0xFF}, {0, 1, 2, 3, 4, 5, 6, 7}, false},
        {{0x0E, 0x01}, {7}, false},  // a warning response code still shows the device status
        {{0xC2, 0x00}, {8, 9, 14}, true},
        {{0x40, 0x80}, {}, false},   // command not implemented: no lamp
        {{0x20, 0x80}, {}, false},   // busy: no lamp
    };
    // Every case starts from lit lamps, so a lamp left on would show.
    for (const Case& c : cases) {
        const int openedBefore = host.opened;
        for (int lamp : {0, 5, 8, 12})
            pane->SendMessage(VrInfo::MsgInfoLight, static_cast<WPARAM>(lamp), 0);
        VrInfo::ParseAlarmCode(c.status, 0, 0xE0B3);
        for (int lamp = 0; lamp < VrInfoView::kLampCount; ++lamp) {
            const int expected = !c.lit.count(lamp) ? LampImages::Dark
                                 : lamp < 8         ? LampImages::DeviceLit
                                                    : LampImages::CommLit;
            EXPECT_EQ(pane->GetLampImage(lamp), expected)
                << "status " << int(c.status[0]) << "/" << int(c.status[1]) << " lamp " << lamp;
        }
        // Every communication lamp lit asks to open the pane: 8 and 12 before the case, then its own.
        const auto commLamps = std::count_if(c.lit.begin(), c.lit.end(), [](int lamp) { return lamp >= 8; });
        EXPECT_EQ(host.opened - openedBefore, 2 + commLamps) << int(c.status[0]);
        EXPECT_EQ(commLamps > 0, c.opensPane);
    }
}

TEST_F(StatusMessagesTest, AHart7SelectionBuildsTheTreeAndTheHideMessageEmptiesIt)
{
    ASSERT_TRUE(pane->LoadDescription(QStringLiteral(TALVIK_SHIPPED_STATUS_CFG)));
    const BYTE status[2] = {0x00, 0x10};
    VrInfo::ParseAlarmCode(status, 1, 0xE0B3);
    EXPECT_TRUE(pane->IsTreeReady());
    EXPECT_EQ(pane->GetStatusType(), 0xE0B3);
    EXPECT_EQ(pane->StatusTree().GetByteCount(), 25); // one per byte of the command-48 answer
    EXPECT_EQ(pane->GetLampImage(3), LampImages::DeviceLit);
    VrInfo::HideMoreStatusInfo(true);
    EXPECT_FALSE(pane->IsTreeReady());
    EXPECT_FALSE(pane->IsGroupBoxVisible());
}

} // namespace
