// The level alarm view against the simulated displacer level transmitter (type E0E1) on a pty,
// loaded by the real page host beside the identity page: the lamps green until the first answer,
// then following the device's status from round to round, and no frame of the page after it was
// left. With TALVIK_SHOT_DIR set, a screenshot of the lit page goes there (level-alarm-view.png).

#include "DisplacerDevice.h"
#include "HangGuard.h"
#include "SimPageFixture.h"

#include "AlarmLamps.h"
#include "AlarmViewIds.h"

#include <QDir>
#include <QLabel>

namespace {

using namespace simpage;
using namespace llalarmview;

// LT-201 with its process temperature sensor failed and its PV above Hi.
hartsim::Device AlarmViewDisplacer()
{
    hartsim::Device d = DisplacerDevice();
    d.additionalStatus = hartsim::Bytes(25, 0); // the length the status is stored at
    d.additionalStatus[0] = 0x01;
    d.additionalStatus[1] = 0x80;
    return d;
}

class LevelAlarmViewPageTest : public SimPageTest {
protected:
    const char* Plugin() const override { return "VrLLAlarm"; }
    void SetUp() override
    {
        SetUpLoop({AlarmViewDisplacer()});
        Search({1});
    }

    static int Rounds(CTablePage* page) { return page->property("roundsShown").toInt(); }
    // The lamps by state: "green", "red" or "dark".
    static std::map<QString, std::set<int>> Lamps(CTablePage* page)
    {
        std::map<QString, std::set<int>> out;
        for (const LampRow& row : kLamps)
            out[page->GetDlgItemAs<QLabel>(row.lampId)->property("lamp").toString()].insert(row.lampId);
        return out;
    }
    static std::set<int> Lit(CTablePage* page) { return Lamps(page)["red"]; }
};

TEST_F(LevelAlarmViewPageTest, LampsFollowTheDevicesStatus)
{
    CTablePage* page = OpenPage(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "AlarmView");
    if (Rounds(page) == 0) {
        EXPECT_EQ(Lamps(page)["green"].size(), 14u) << "every lamp green until the first answer";
    }
    EXPECT_EQ(Text(page, 4001), "Process Temperature Sensor Failed");
    EXPECT_EQ(Text(page, 4012), "PV Exceeds Hi Alarm Threshold");

    ASSERT_TRUE(PumpUntil([&] { return Rounds(page) >= 1; }));
    EXPECT_EQ(Lit(page), (std::set<int>{1013, 1027}));
    EXPECT_TRUE(Lamps(page)["green"].empty()) << "no lamp green after an answer";
    EXPECT_EQ(Lamps(page)["dark"].size(), 12u);
    if (const QString shots = qEnvironmentVariable("TALVIK_SHOT_DIR"); !shots.isEmpty())
        Shot(host.get(), QDir(shots).filePath(QStringLiteral("level-alarm-view.png")));

    // The page keeps polling: a new status shows within a few rounds. Bits 6 and 7 of the first
    // byte light nothing.
    loop.updateDevice(0, [](hartsim::Device& d) {
        d.additionalStatus[0] = 0xC0;
        d.additionalStatus[1] = 0x01;
    });
    ASSERT_TRUE(PumpUntil([&] { return Lit(page) == std::set<int>{1020}; }))
        << "lit: " << Lit(page).size();
    EXPECT_GE(RequestsOf({48}).size(), 2u);
}

// Leaving the page stops its polling at once; no frame of it reaches the device afterwards.
TEST_F(LevelAlarmViewPageTest, NoFrameAfterThePageIsLeft)
{
    CTablePage* page = OpenPage(1);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Rounds(page) >= 2; }));
    const std::size_t identityReads = RequestsOf({20}).size();
    {
        testsupport::HangGuard guard("leaving the level alarm view", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0);
    }
    EXPECT_EQ(page->IsLock(), 0) << "the page's polling is over";
    const std::size_t polls = RequestsOf({48}).size();
    ASSERT_TRUE(PumpUntil([&] { return RequestsOf({20}).size() > identityReads && Idle(Page(0)); }));
    // The identity page's read went out after the page was left; the alarm view sent nothing since.
    EXPECT_EQ(RequestsOf({48}).size(), polls);
    const std::vector<Request> all = Requests();
    bool identitySeen = false;
    std::size_t identityCount = 0;
    for (const Request& r : all) {
        if (r.command == 20 && ++identityCount > identityReads)
            identitySeen = true;
        EXPECT_FALSE(identitySeen && r.command == 48) << "a poll of the left page after the identity page's read";
    }
}

} // namespace
