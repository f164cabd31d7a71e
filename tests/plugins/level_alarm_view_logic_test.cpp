// The level alarm view's logic without the page: which status bit lights which lamp, and one poll
// round against a scripted link.

#include "AlarmLamps.h"

#include "LevelCommandIds.h"

#include "fieldlink/HartDevTable.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace llalarmview;

std::set<int> LitLamps(AlarmStatus status)
{
    const std::array<LampState, kLampCount> states = LampStates(status);
    std::set<int> lit;
    for (std::size_t i = 0; i < kLamps.size(); ++i) {
        EXPECT_NE(states[i], LampState::Waiting) << "an answer leaves no lamp green";
        if (states[i] == LampState::On)
            lit.insert(kLamps[i].lampId);
    }
    return lit;
}

TEST(LevelAlarmViewLogic, StatusBitsLightTheirLamps)
{
    struct Case {
        BYTE first, second;
        std::set<int> lit;
    };
    const Case cases[] = {
        {0x01, 0x80, {1013, 1027}}, // process temperature sensor failed; PV above Hi
        {0xC0, 0x00, {}},           // bits 6 and 7 of the first byte have no lamp
        {0x00, 0x00, {}},
        {0x08, 0x01, {1017, 1020}}, // reference voltage; electronics temperature below Lo
        {0x3F, 0xFF, {1013, 1014, 1015, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LitLamps({c.first, c.second}), c.lit) << int(c.first) << " " << int(c.second);
}

TEST(LevelAlarmViewLogic, LampsCarryTheirTextsTopToBottom)
{
    // The rows keep the device's bit order; each label carries the text of its lamp.
    std::set<int> texts;
    for (const LampRow& row : kLamps)
        texts.insert(row.textId);
    EXPECT_EQ(texts.size(), 14u);
    EXPECT_EQ(*texts.begin(), 11801);
    EXPECT_EQ(*texts.rbegin(), 11814);
    EXPECT_EQ(kLamps[3].lampId, 1017) << "no lamp 1016";
    EXPECT_EQ(kLamps[3].textId, 11806);
    EXPECT_EQ(kLamps[13].textId, 11812);
}

struct ScriptedLink {
    std::vector<levelcmd::Request> sent;
    std::vector<int> progress;
    int reports = 0;
    bool answered = true;
    bool stopAfterSend = false;
    bool stopped = false;

    levelcmd::RequestLink Link()
    {
        levelcmd::RequestLink link;
        link.exchange = [this](const levelcmd::Request& r) {
            sent.push_back(r);
            HartReply reply;
            reply.record = HartDevTable::Initial();
            reply.record.setU8(DevTableOffset::AdditionalStatus, 0x01);
            reply.record.setU8(DevTableOffset::AdditionalStatus + 1, 0x80);
            reply.result = answered ? 0xF0 : 0x00;
            stopped = stopAfterSend;
            return reply;
        };
        link.report = [this](const HartReply&) { ++reports; };
        link.progress = [this](int p) { progress.push_back(p); };
        link.stopped = [this] { return stopped; };
        return link;
    }
};

TEST(LevelAlarmViewLogic, RoundSendsCommand48AndGivesTheRecordsStatus)
{
    ScriptedLink device;
    const std::optional<AlarmStatus> status = RunAlarmRound(device.Link());
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, (AlarmStatus{0x01, 0x80}));
    ASSERT_EQ(device.sent.size(), 1u);
    EXPECT_EQ(device.sent[0].command, levelcmd::kReadAdditionalStatus);
    EXPECT_TRUE(device.sent[0].data.isEmpty());
    EXPECT_EQ(device.progress, (std::vector<int>{33, 50}));
    EXPECT_EQ(device.reports, 1);

    // No answer: reported, and the record's bytes as they stand are shown.
    ScriptedLink silent;
    silent.answered = false;
    EXPECT_TRUE(RunAlarmRound(silent.Link()));
    EXPECT_EQ(silent.reports, 1);

    // A stopped round shows nothing.
    ScriptedLink stopping;
    stopping.stopAfterSend = true;
    EXPECT_FALSE(RunAlarmRound(stopping.Link()));
    EXPECT_EQ(stopping.reports, 0);
}

} // namespace
