// The three parties that talk to the loop at once in the running program: the scan pass, a page's
// worker (under the device lock, with the retry rule) and the command dialog (HartSendCmd, no
// lock). Every exchange must end answered or unanswered, and every answer a party reads back must
// be the one its own device gave to its own command.

#include "LoopFixture.h"

#include "base/VrLock.h"
#include "device/VrDevice.h"
#include "fieldlink/HartComm.h"
#include "sim/PackedAscii.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace devicetest;

namespace {

constexpr int kRounds = 12;
constexpr int kScans = 3;
const std::vector<int> kAddresses{1, 2, 3};

class MixedLoadTest : public LoopFixture {
protected:
    // The answer the calling thread's getters read after its own send: it must be the answer of
    // the device it addressed to the command it sent.
    void CheckOwnAnswer(const char* who, int address, WORD command)
    {
        const HartReply last = HartLastExchange();
        if (!last.Answered() || last.responseCode != 0)
            return;
        BYTE data[253] = {};
        const int count = HartGetRspData(data);
        const std::optional<hartsim::Bytes> want = ExpectedAnswer(address, command);
        const hartsim::Bytes got(data, data + count);
        if (last.command != command || !want || got != *want) {
            std::lock_guard lock(failuresMutex);
            failures.push_back(std::string(who) + ": the answer read back for command " + std::to_string(command)
                               + " to address " + std::to_string(address) + " is not that device's");
        }
    }

    void Result(const char* who, BYTE result)
    {
        if (result != HART_SEND_ANSWERED && result != HART_SEND_NO_ANSWER) {
            std::lock_guard lock(failuresMutex);
            failures.push_back(std::string(who) + ": result " + std::to_string(result));
        }
        if (result == HART_SEND_ANSWERED)
            ++answered;
    }

    std::mutex failuresMutex;
    std::vector<std::string> failures;
    std::atomic<int> answered{0};
};

TEST_F(MixedLoadTest, ScanPageWorkerAndCommandDialogShareTheLink)
{
    for (int a : kAddresses)
        Add(SimDevice(static_cast<std::uint8_t>(a), 0xC0DE00u + static_cast<std::uint32_t>(a)));
    Open();
    ASSERT_TRUE(Scan({1, 2, 3}));

    std::atomic<bool> pageDone{false};
    std::atomic<int> pageLocked{0};
    std::thread page([&] {
        for (int round = 0; round < kRounds; ++round) {
            if (VrLock::TryLock(10000) != 1)
                continue;
            ++pageLocked;
            for (int a : kAddresses) {
                for (BYTE command : {BYTE{13}, BYTE{1}}) {
                    Result("page", VrDevice::WaitHartSendCmd(command, static_cast<BYTE>(a), nullptr, 0));
                    CheckOwnAnswer("page", a, command);
                }
            }
            VrLock::UnLock();
            // A page hands its results to the UI between jobs; the scan's short lock wait gets
            // its turn there.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pageDone = true;
    });
    std::atomic<bool> dialogDone{false};
    std::thread dialog([&] {
        for (int round = 0; round < kRounds; ++round) {
            for (int a : kAddresses) {
                const WORD command = round % 2 ? 12 : 0;
                Result("dialog", HartSendCmd(command, static_cast<BYTE>(a), nullptr, 0));
                CheckOwnAnswer("dialog", a, command);
            }
        }
        dialogDone = true;
    });
    // The scan belongs to the UI thread, whose messages must flow while the others wait.
    // A pass that finds the lock busy for its 200 ms is dropped without 1225, as the scan does;
    // it is started again, and only whole passes count.
    int scans = 0;
    for (int attempt = 0; scans < kScans && attempt < 50; ++attempt) {
        mgr->GetDeviceAt(1)->m_bScan = 1;
        mgr->GetDeviceAt(2)->m_bScan = 1;
        mgr->GetDeviceAt(3)->m_bScan = 1;
        tree.Clear();
        mgr->ScanOnLine();
        if (!PumpUntil([&] { return !mgr->IsScanning(); }, 60000))
            break;
        PumpUntil([&] { return !tree.Of(1225).empty(); }, 200);
        if (!tree.Of(1225).empty())
            ++scans;
    }
    const bool finished = PumpUntil([&] { return pageDone.load() && dialogDone.load(); }, 60000);
    if (!finished) {
        // Never leave the threads running past the fixture: the link they use goes with it.
        VrLock::CleanUpLock();
    }
    page.join();
    dialog.join();

    EXPECT_TRUE(finished) << "a party hung";
    EXPECT_EQ(scans, kScans) << "a scan pass did not end";
    EXPECT_EQ(pageLocked.load(), kRounds) << "the page worker did not always get the lock";
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    // A fault-free loop answers every exchange, whoever sent it.
    EXPECT_EQ(answered.load(), kRounds * 3 * 2 + kRounds * 3);

    // The records, filled by all three parties, each hold their own device's identity and tag.
    for (int a : kAddresses) {
        SCOPED_TRACE(a);
        EXPECT_EQ(mgr->GetDeviceAt(a)->m_bOnLine.load(), 1);
        EXPECT_EQ(mgr->GetDeviceAt(a)->m_nDeviceID, 0xC0DE00u + static_cast<std::uint32_t>(a));
        BYTE tagDesDate[21] = {};
        ASSERT_EQ(HartGetTagDesDate(static_cast<BYTE>(a), tagDesDate, sizeof tagDesDate), 0xF0);
        const hartsim::Bytes tag = hartsim::packAscii("PT-" + std::to_string(a), 8);
        EXPECT_EQ(hartsim::unpackAscii(tagDesDate, 6), hartsim::unpackAscii(tag.data(), tag.size()));
    }
    EXPECT_FALSE(VrLock::IsLocked());
}

} // namespace
