// The send path's wait for the line, on a clock that moves only when the link waits: each wait is
// recorded with its length instead of slept, so what a request waited for does not depend on how
// fast any thread runs.

#include "fieldlink/FieldlinkModule.h"
#include "fieldlink/HartComm.h"

#include "HartSlaveFrames.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HartSlaveFrame;

constexpr std::array<BYTE, 5> kOtherDevice{0x26, 0x06, 0x11, 0x22, 0x33};

// Answers every request at once, on the writer's thread.
class AnsweringPort : public HartPortWriter {
public:
    bool Write(const BYTE*, std::size_t) override
    {
        const testsupport::Bytes reply = HartSlaveFrame::ShortAck(0, 0).Data({254}).bytes();
        fieldlink::Core().Feed(reply.data(), reply.size());
        return true;
    }
};

class LinkWaitTest : public ::testing::Test {
protected:
    void SetUp() override { fieldlink::SendPath().SetPortWriter(&port); }
    void TearDown() override
    {
        // The link's clock thread reads this test's clock: it ends before the clock goes (the
        // next send starts it again).
        fieldlink::LinkDriver().Stop();
        fieldlink::SendPath().SetPortWriter(&fieldlink::Port());
        fieldlink::Core().SetBurstPlus(0);
        fieldlink::Core().ResetCommState();
    }

    testsupport::ManualClock clock;
    AnsweringPort port;
};

TEST_F(LinkWaitTest, ARequestWaitsForThisMastersTurnAsBurstPlusAndTheLineSay)
{
    struct Case {
        const char* name;
        int burstPlus;
        testsupport::Bytes before; // on the line just before the request
        std::vector<DWORD> waits;  // what the request waited, in ms
    };
    const Case cases[] = {
        {"quiet line: taken at once", 0, {}, {}},
        {"burst plus: waits the whole link wait for its turn", 1, {}, {2000}},
        {"burst plus, the other master handed the line over", 1,
         HartSlaveFrame::LongAck(kOtherDevice, 1).ToOtherMaster().bytes(), {}},
        {"a burst frame just before: its hold-off is waited out", 0,
         HartSlaveFrame::Burst(kOtherDevice, 1).bytes(), {205}},
        {"a burst frame for the other master hands the line over", 1,
         HartSlaveFrame::Burst(kOtherDevice, 1).ToOtherMaster().bytes(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fieldlink::Core().ResetCommState(); // the link watches, as after initialisation
        fieldlink::Core().SetBurstPlus(c.burstPlus);
        if (!c.before.empty())
            fieldlink::Core().Feed(c.before.data(), c.before.size());
        const std::size_t before = clock.Waits().size();
        EXPECT_EQ(HartSendCmd(0, 0, nullptr, 0), 0xF0);
        const std::vector<DWORD> all = clock.Waits();
        EXPECT_EQ(std::vector<DWORD>(all.begin() + static_cast<long>(before), all.end()), c.waits);
    }
}

} // namespace
