// Every caller above the link gets the answer to its own request: the scan, a page's worker, the
// command dialog and the batch worker each send to a simulated device of their own, all at once,
// over one pty, each by the road it takes in the program, and each reads its answer back the way
// it does there. Thousands of exchanges, none of them may carry another caller's answer.

#include "LoopFixture.h"

#include "device/HartLinkApi.h"
#include "device/HartRetry.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/HartLinkTuning.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace devicetest;

namespace {

constexpr int kExchangesPerCaller = 1000;
// Read-only commands whose answers differ from device to device.
constexpr WORD kCommands[] = {0, 1, 2, 3, 12, 13, 14, 15};

// What one caller got: the command number and data of an answer, however it read them.
struct Answer {
    BYTE result = 0;
    WORD command = 0;
    BYTE responseCode = 0xFF;
    hartsim::Bytes data;
};

class OwnAnswerTest : public LoopFixture {
protected:
    // Runs exchange(command) kExchangesPerCaller times for the device at address and checks every
    // answer against what that device answers to that command.
    void Caller(const char* who, int address, const std::function<Answer(WORD)>& exchange)
    {
        int wrong = 0;
        for (int i = 0; i < kExchangesPerCaller; ++i) {
            const WORD command = kCommands[(i + address) % std::size(kCommands)];
            const Answer got = exchange(command);
            const std::optional<hartsim::Bytes> want = ExpectedAnswer(address, command);
            const bool right = got.result == 0xF0 && got.command == command && got.responseCode == 0 && want
                && got.data == *want;
            if (!right && ++wrong <= 3) {
                std::lock_guard lock(failuresMutex);
                failures.push_back(std::string(who) + ": exchange " + std::to_string(i) + ", command "
                                   + std::to_string(command) + " to address " + std::to_string(address)
                                   + ": result " + std::to_string(got.result) + ", answer of command "
                                   + std::to_string(got.command) + " with " + std::to_string(got.data.size())
                                   + " data bytes");
            }
            ++exchanges;
        }
        wrongAnswers += wrong;
    }

    static hartsim::Bytes DataOf(const HartReply& reply)
    {
        return hartsim::Bytes(reply.data.begin(), reply.data.begin() + reply.dataCount);
    }
    // The getters of the calling thread's last exchange, as pages and the dialog read them.
    static Answer ReadBack(BYTE result)
    {
        // Give the other callers' exchanges room to end between the send and the read-back, as a
        // busy machine does.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        Answer a;
        a.result = result;
        BYTE status[2] = {0xFF, 0xFF};
        HartGetRspCode(status, 2);
        a.responseCode = status[0];
        BYTE data[253] = {};
        a.data.assign(data, data + HartGetRspData(data));
        a.command = HartLastExchange().command;
        return a;
    }

    std::mutex failuresMutex;
    std::vector<std::string> failures;
    std::atomic<int> wrongAnswers{0};
    std::atomic<int> exchanges{0};
};

TEST_F(OwnAnswerTest, ScanPageWorkerCommandDialogAndBatchWorkerEachGetTheirOwnAnswers)
{
    for (int a : {1, 2, 3, 4})
        Add(SimDevice(static_cast<std::uint8_t>(a), 0xC0DE00u + static_cast<std::uint32_t>(a)));
    Open();
    // The fault-free loop answers every request; however busy the machine, an answer is waited
    // for until it comes, so that only whose answer it is can fail.
    fieldlink::SetAnswerWait(std::chrono::seconds(60));
    ASSERT_TRUE(Scan({1, 2, 3, 4}));

    std::vector<std::thread> callers;
    // The scan: the cell's address made current, the identity commands with three sends each, the
    // reply shown in the information pane.
    callers.emplace_back([&] {
        Caller("scan", 1, [&](WORD command) {
            device::Link().SetCurrentIndex(1);
            const HartReply reply = device::TransactWithRetry(
                [&] { return device::Link().Transact(command, 1, nullptr, 0); }, {3, nullptr});
            VrInfo::ProcessRspCode(1, reply, nullptr);
            return Answer{reply.result, reply.command, reply.responseCode, DataOf(reply)};
        });
    });
    // A page's worker: send-and-wait, the response code through the information pane, the data
    // through the getters.
    callers.emplace_back([&] {
        Caller("page worker", 2, [&](WORD command) {
            const BYTE result = VrDevice::WaitHartSendCmd(static_cast<BYTE>(command), 2, nullptr, 0);
            Answer a = ReadBack(result);
            DWORD code = 0xFF;
            if (VrInfo::ProcessRspCode(2, HartLastExchange(), &code) != VrInfo::kAccepted || code != a.responseCode)
                a.result = 0;
            return a;
        });
    });
    // The command dialog's send thread: HartSendCmd repeated on no answer, the getters after it.
    callers.emplace_back([&] {
        Caller("command dialog", 3, [&](WORD command) {
            device::RetryRule rule;
            rule.maxSends = 3;
            rule.repeatWhen = [](BYTE result) { return result == 0xFE; };
            return ReadBack(device::SendWithRetry([&] { return HartSendCmd(command, 3, nullptr, 0); }, rule));
        });
    });
    // The batch worker: send-and-wait taking the reply, judged by the information pane.
    callers.emplace_back([&] {
        Caller("batch worker", 4, [&](WORD command) {
            const HartReply reply = VrDevice::WaitHartTransact(static_cast<BYTE>(command), 4, nullptr, 0);
            Answer a{reply.result, reply.command, reply.responseCode, DataOf(reply)};
            if (VrInfo::ProcessRspCode(4, reply, nullptr) != VrInfo::kAccepted)
                a.result = 0;
            return a;
        });
    });
    // The information pane is the UI thread's: its messages flow while the callers send.
    const int total = 4 * kExchangesPerCaller;
    const bool finished = PumpUntil([&] { return exchanges.load() == total; }, 600000);
    for (std::thread& t : callers)
        t.join();

    EXPECT_TRUE(finished);
    EXPECT_EQ(exchanges.load(), total);
    EXPECT_EQ(wrongAnswers.load(), 0) << ::testing::PrintToString(failures);
    // The records each hold their own device's identity, filled by the answers to their requests.
    for (int a : {1, 2, 3, 4}) {
        SCOPED_TRACE(a);
        HartDevTable record{};
        ASSERT_EQ(HartGetDevTable(static_cast<BYTE>(a), record.data(), static_cast<int>(kHartDevTableSize)), 0xF0);
        const std::uint32_t id = std::uint32_t(record.u8(DevTableOffset::DeviceId)) << 16
            | std::uint32_t(record.u8(DevTableOffset::DeviceId + 1)) << 8 | record.u8(DevTableOffset::DeviceId + 2);
        EXPECT_EQ(id, 0xC0DE00u + static_cast<std::uint32_t>(a));
        // The callers that report to the information pane left their own answers' codes.
        if (a != 3) {
            EXPECT_EQ(mgr->GetDeviceAt(a)->m_byRspCode.load(), 0);
        }
    }
}

} // namespace
