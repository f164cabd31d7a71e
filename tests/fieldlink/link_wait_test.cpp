// The send path's wait for the line, with the platform clock under the test's control: each
// 1-ms sleep of the link wait is recorded instead of slept.

#include "fieldlink/FieldlinkModule.h"
#include "fieldlink/HartComm.h"

#include "HartSlaveFrames.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AnsweringPort : public HartPortWriter {
public:
    bool Write(const BYTE*, std::size_t) override
    {
        const testsupport::Bytes reply = testsupport::HartSlaveFrame::ShortAck(0, 0).Data({254}).bytes();
        fieldlink::Core().Feed(reply.data(), reply.size());
        return true;
    }
};

class LinkWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fieldlink::Core().ResetCommState();
        fieldlink::SendPath().SetPortWriter(&port);
    }
    void TearDown() override
    {
        fieldlink::SendPath().SetPortWriter(&fieldlink::Port());
        fieldlink::Core().Flags().burstPlus.store(0);
        fieldlink::Core().Flags().mayTransmit.store(false);
    }
    std::size_t LinkWaitSleeps() const
    {
        const std::vector<DWORD> waits = clock.Waits();
        return static_cast<std::size_t>(std::count(waits.begin(), waits.end(), DWORD{1}));
    }

    testsupport::ManualClock clock;
    AnsweringPort port;
};

TEST_F(LinkWaitTest, BurstPlusMakesARequestWaitForThisMastersTurn)
{
    struct Case {
        int burstPlus;
        bool mayTransmit;
        std::size_t sleeps;
    };
    const Case cases[] = {
        {0, false, 0},                              // an idle line is taken at once
        {1, false, HartSendPath::kMaxLinkWaitSleeps + 1}, // waits the whole link wait
        {1, true, 0},                               // DEV_ENABLED: goes at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burstPlus * 10 + c.mayTransmit);
        fieldlink::Core().Flags().burstPlus.store(c.burstPlus);
        fieldlink::Core().Flags().mayTransmit.store(c.mayTransmit);
        const std::size_t before = LinkWaitSleeps();
        EXPECT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
        EXPECT_EQ(LinkWaitSleeps() - before, c.sleeps);
    }
}

} // namespace
