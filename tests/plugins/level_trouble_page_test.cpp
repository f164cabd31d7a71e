// The level troubleshooting page against a simulated displacer level transmitter on a pty, loaded
// by the real page host beside the identity page: the round's eleven requests in their order to
// the device, the values shown as the device gave them (counters most significant byte first,
// specific gravities in SGU), polling that ends when the page is left (also mid-round, with the
// user waiting) and starts again on return, and the alarm jumper list the Russian edition enables.

#include "CLLTrouble.h"
#include "HangGuard.h"
#include "LoopPageFixture.h"
#include "TroubleIds.h"

#include "fieldlink/HartComm.h"
#include "platform/Window.h"
#include "sim/profiles/DisplacerLevelCommands.h"

#include <QComboBox>

namespace {

using looppage::PumpUntil;
using namespace lltrouble;

const QString kCaption = QStringLiteral("Trouble Shooting");
constexpr std::uint32_t kDeviceId = 0xA0B0C1;

hartsim::Device Displacer()
{
    hartsim::Device d;
    d.profile = hartsim::kDisplacerLevelProfile;
    d.hartRevision = 7;
    d.pollingAddress = 1;
    d.manufacturerId = 0x601E;
    d.deviceType = 0xE0E1;
    d.deviceId = kDeviceId;
    d.tag = "LT-201";
    d.alarmSelection = 239; // hold last output value
    return d;
}

class TroublePageTest : public looppage::LoopPageTest {
protected:
    void Start()
    {
        StartProgram({"Common", "VrLLTrouble"}, {Displacer()});
    }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
    }
    static int Rounds(const CTablePage* page) { return page->property("roundsDone").toInt(); }
    bool WaitRounds(const CTablePage* page, int rounds)
    {
        return PumpUntil([&] { return Rounds(page) >= rounds; });
    }
    // The commands of the first whole round in the log.
    std::vector<looppage::Request> FirstRound() const
    {
        const std::vector<looppage::Request> all = Requests();
        auto first = std::find_if(all.begin(), all.end(), [](const looppage::Request& r) { return r.command == 150; });
        std::vector<looppage::Request> out;
        for (auto it = first; it != all.end() && out.size() < 11; ++it)
            out.push_back(*it);
        return out;
    }
};

TEST_F(TroublePageTest, ARoundAsksElevenThingsInOrderAndShowsWhatTheDeviceGave)
{
    Start();
    CTablePage* page = ShowPage(1, kCaption);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitRounds(page, 2));
    const std::vector<looppage::Request> round = FirstRound();
    ASSERT_EQ(round.size(), 11u);
    const std::pair<int, const char*> expected[] = {
        {150, ""},   {134, "03100030"}, {134, "03100040"}, {134, "03100050"}, {134, "03080060"}, {130, "0a"},
        {130, "00"}, {130, "05"},       {130, "02"},       {130, "13"},       {15, ""},
    };
    for (std::size_t i = 0; i < round.size(); ++i) {
        EXPECT_EQ(round[i].command, expected[i].first) << i;
        EXPECT_EQ(round[i].data.toHex().toStdString(), expected[i].second) << i;
        EXPECT_EQ(round[i].address, static_cast<int>(kDeviceId)) << i;
    }
    // The simulated device's counters are 258, 772 and 1286 (bytes 01 02, 03 04, 05 06).
    EXPECT_EQ(Text(page, IdMicroprocessorWrites), "258");
    EXPECT_EQ(Text(page, IdElectronicsWrites), "772");
    EXPECT_EQ(Text(page, IdTransducerWrites), "1286");
    const std::pair<int, const char*> shown[] = {
        {IdMonitorVoltage, "250.000000"}, {IdTorqueTubeVoltage, "250.000000"}, {IdFreeTime, "85.000000"},
        {IdSensorDrive, "150.000000"},    {IdDegreesCurrent, "2.500000"},      {IdDegreesNew, "2.500000"},
        {IdDryDegrees, "1.800000"},       {IdBuoyancy, "13.400000"},           {IdProcv, "20.000000"},
        {IdMagneticCorrection, "1.000000"}, {IdTemperatureScalar, "0.000000"},
    };
    for (const auto& [id, text] : shown)
        EXPECT_EQ(Text(page, id), text) << id;
    // The fluids' 0.0289 and 0.0361 lb/in³ in SGU.
    EXPECT_NEAR(Text(page, IdUpperGravity).toDouble(), 0.8, 0.001);
    EXPECT_NEAR(Text(page, IdLowerGravity).toDouble(), 1.0, 0.001);
    auto* jumper = page->GetDlgItemAs<QComboBox>(IdAlarmJumper);
    ASSERT_EQ(jumper->count(), 1);
    EXPECT_EQ(jumper->currentText(), "Hold Last Output Value");
    EXPECT_FALSE(jumper->isEnabled()) << "only the Russian edition enables it";
}

TEST_F(TroublePageTest, LeavingMidRoundEndsThePollingAndReturningStartsIt)
{
    Start();
    CTablePage* page = ShowPage(1, kCaption);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitRounds(page, 1));
    // Mid-round: the device has dealt with three more requests since (the timer paces the rounds,
    // so the UI thread goes on handling its events meanwhile).
    const std::uint64_t before = loop.processedFrames();
    ASSERT_TRUE(PumpUntil([&] { return loop.processedFrames() >= before + 3; }));
    auto* trouble = static_cast<CLLTrouble*>(page);
    ASSERT_TRUE(trouble->IsPolling());
    loop.log().clear();
    {
        testsupport::HangGuard guard("leaving the troubleshooting page", std::chrono::seconds(60));
        host->TableControl().SelectTabByUser(0); // stops the page and waits for its poller
    }
    ASSERT_EQ(host->GetActivePage(), Page(0));
    EXPECT_FALSE(trouble->IsPolling());
    EXPECT_EQ(page->IsLock(), 0);
    // The identity page reads on its return (its last read is command 20); once it is done, a late
    // tick reaches the left page. A request of the test's own: once the device dealt with it, it
    // dealt with all before it, so also with a frame the poller had on the wire when it was left.
    ASSERT_TRUE(PumpUntil([&] { return Sent(20) && Idle(Page(0)); }));
    const auto drain = [&] {
        const std::uint64_t marked = loop.processedFrames();
        EXPECT_EQ(HartSendCmd(0, 1, nullptr, 0), HART_SEND_ANSWERED);
        return Handled(marked, 1);
    };
    ASSERT_TRUE(drain());
    const int rounds = Rounds(page);
    loop.log().clear();
    platform::SendMessage(page->GetSafeHwnd(), WM_TIMER, kTimerId, 0);
    EXPECT_FALSE(trouble->IsPolling()) << "a late tick starts nothing on a left page";
    ASSERT_TRUE(drain());
    EXPECT_EQ(Commands(), std::vector<int>{0}) << "no frame of the left page reached the device";
    EXPECT_EQ(Rounds(page), rounds);
    // VrLock is the whole program's (the information pane takes it too); the left page's own lock
    // must stay free.
    EXPECT_EQ(page->IsLock(), 0);

    host->TableControl().SelectTabByUser(TabOf(kCaption));
    EXPECT_TRUE(WaitRounds(page, rounds + 1)) << "polling again on return";
}

TEST_F(TroublePageTest, RussianEditionEnablesTheAlarmJumperList)
{
    SetSwitch(QStringLiteral("Russian"), QStringLiteral("RU"), 1);
    Start();
    CTablePage* page = ShowPage(1, kCaption);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitRounds(page, 1));
    auto* jumper = page->GetDlgItemAs<QComboBox>(IdAlarmJumper);
    EXPECT_TRUE(jumper->isEnabled());
    EXPECT_EQ(jumper->count(), 1) << "the device's own selection alone";
}

} // namespace
