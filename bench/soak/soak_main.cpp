// Soak run of the whole send path: several callers at once, each on a thread of its own and with
// devices of its own, send through Device's send-with-retry, Fieldlink's HartSendCmd (reading the
// answer back with the getters) and HartTransact (taking the reply) over a pty against simulated
// field devices, with faults injected at random. Every answer a caller receives must be the one its
// addressed device gives to the command asked, and no transaction may hang. Prints what it saw and
// the peak memory; exits 1 on a misattributed answer, 3 on a hang.
//
//     talvik_soak --transactions 1000 --fault-rate 10% --seed 7 --answer-wait 200 --callers 4

#include "SoakOptions.h"
#include "SoakWatchdog.h"

#include "device/VrDevice.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/HartLinkTuning.h"
#include "platform/ProgramFolder.h"
#include "sim/Loop.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Read-only commands whose answers differ from device to device (see MakeDevice).
constexpr std::array<BYTE, 9> kCommands{0, 1, 2, 3, 12, 13, 14, 15, 48};
// Enters only the hang limit computed in main; changing it does not change how often
// WaitHartSendCmd sends.
constexpr int kRetrySends = 3;
constexpr int kLinkWaitMs = 2000; // the send path's longest wait for a free line, per send

// What a caller can be given by one injected fault; Burst makes another device burst meanwhile.
enum class Injected { None, Noise, BadCheck, Silence, Busy, CommError, ShortData, Split, Burst };
// None is left out, so a drawn fault is a real one. The order decides which kind a random number
// picks, so reordering changes what a given seed injects.
constexpr std::array<Injected, 8> kFaultKinds{Injected::Noise,     Injected::BadCheck, Injected::Silence,
                                              Injected::Busy,      Injected::CommError, Injected::ShortData,
                                              Injected::Split,     Injected::Burst};

// There is no default case, so a compiler with switch warnings on can point at an enumerator added
// without a name here.
const char* Name(Injected kind)
{
    switch (kind) {
    case Injected::None: return "none";
    case Injected::Noise: return "noise";
    case Injected::BadCheck: return "bad-check";
    case Injected::Silence: return "silence";
    case Injected::Busy: return "busy";
    case Injected::CommError: return "comm-error";
    case Injected::ShortData: return "short-data";
    case Injected::Split: return "split";
    case Injected::Burst: return "burst";
    }
    return "?";
}

// Derives the identity and the values from the index, so that an answer from the wrong device
// shows in its data. Device 4, for example, gets revision 5 + 4 % 3 = 6, device id 0xA50444 and a
// pv of 14. The index stays below 15, the most devices Parse allows, which keeps the day of the
// date between 1 and 15.
hartsim::Device MakeDevice(int i)
{
    hartsim::Device d;
    d.pollingAddress = static_cast<std::uint8_t>(i);
    d.hartRevision = static_cast<std::uint8_t>(5 + i % 3);
    d.manufacturerId = static_cast<std::uint16_t>(0x60 + i);
    d.deviceType = static_cast<std::uint16_t>(0xE0A0 + i);
    d.deviceId = 0xA50000u + static_cast<std::uint32_t>(i) * 0x111u;
    d.tag = "SOAK" + std::to_string(i);
    d.descriptor = "DESC OF DEV " + std::to_string(i);
    d.message = "MESSAGE FROM DEVICE " + std::to_string(i);
    d.date = {static_cast<std::uint8_t>(1 + i), 6, 2020};
    d.pv.value = 10.0f + static_cast<float>(i);
    d.sv.value = 50.0f - static_cast<float>(i);
    d.upperRange = 100.0f + static_cast<float>(i);
    d.transducerSerial = 0x1000u + static_cast<std::uint32_t>(i);
    d.additionalStatus = {static_cast<std::uint8_t>(i), 0, 0, 0, 0, static_cast<std::uint8_t>(0x80 | i)};
    return d;
}

// The data the simulator answers to command at device index, taken from its own handler on a copy.
std::optional<hartsim::Bytes> ExpectedData(hartsim::Loop& loop, int index, BYTE command)
{
    // The handler gets this copy to work on, so whatever it changes there does not reach the
    // simulated device, which other callers' exchanges are using the loop alongside.
    hartsim::Device copy = loop.device(index);
    const auto entry = loop.registry().find(copy.profile, command);
    if (!entry)
        return std::nullopt;
    hartsim::Request request;
    request.command = command;
    const hartsim::Reply reply = entry->handler(copy, request);
    // A reply with an error code or none at all gives nothing to compare with. The caller then
    // cannot accept an answer with code 0 as right.
    if (reply.code != 0 || reply.silent)
        return std::nullopt;
    return reply.data;
}

// How a transaction goes to the link.
enum class Road { Retry, Direct, Reply };

const char* Name(Road road)
{
    switch (road) {
    case Road::Retry: return "WaitHartSendCmd";
    case Road::Direct: return "HartSendCmd";
    case Road::Reply: return "HartTransact";
    }
    return "?";
}

struct Counts {
    long transactions = 0;
    long viaRetry = 0;  // VrDevice::WaitHartSendCmd, read back with the getters
    long viaDirect = 0; // HartSendCmd, read back with the getters
    long viaReply = 0;  // HartTransact, the reply itself
    std::map<BYTE, long> results;
    long answeredOk = 0, answeredBusy = 0, answeredCommError = 0, answeredOtherCode = 0;
    long shortAnswers = 0;
    long noAnswerWithoutFault = 0;
    long misattributed = 0;
    std::map<Injected, long> injected;
    double longestMs = 0;

    // Merges one caller's counts into the total: counters add up and the maps add key by key, a
    // new key starting at 0, but the longest time is a maximum and not a sum.
    void Add(const Counts& o)
    {
        transactions += o.transactions;
        viaRetry += o.viaRetry;
        viaDirect += o.viaDirect;
        viaReply += o.viaReply;
        for (const auto& [k, n] : o.results)
            results[k] += n;
        answeredOk += o.answeredOk;
        answeredBusy += o.answeredBusy;
        answeredCommError += o.answeredCommError;
        answeredOtherCode += o.answeredOtherCode;
        shortAnswers += o.shortAnswers;
        noAnswerWithoutFault += o.noAnswerWithoutFault;
        misattributed += o.misattributed;
        for (const auto& [k, n] : o.injected)
            injected[k] += n;
        longestMs = std::max(longestMs, o.longestMs);
    }
};

void Print(const Counts& c, const SoakOptions& o, std::uint64_t framesToDevices, double seconds)
{
    std::printf("soak: %ld transactions, %d callers, %d devices, fault rate %.1f %%, seed %u, answer wait %d ms%s\n",
                c.transactions, o.callers, o.devices, o.faultRate * 100.0, o.seed, o.answerWaitMs,
                o.paced ? ", paced" : "");
    std::printf("sent: %ld with retry (WaitHartSendCmd), %ld direct (HartSendCmd), %ld taking the reply "
                "(HartTransact); %llu frames reached the devices\n",
                c.viaRetry, c.viaDirect, c.viaReply, static_cast<unsigned long long>(framesToDevices));
    std::printf("results:");
    for (const auto& [result, n] : c.results)
        std::printf(" 0x%02X=%ld", result, n);
    std::printf("\n");
    std::printf("answered (0xF0): %ld right, %ld busy, %ld communication error, %ld other code, %ld short data\n",
                c.answeredOk, c.answeredBusy, c.answeredCommError, c.answeredOtherCode, c.shortAnswers);
    // The map has a key only for results that occurred, and at() throws on a missing one, so the
    // count is looked up first.
    std::printf("no answer (0xFE): %ld, of them %ld without a fault injected by their caller\n",
                c.results.count(0xFE) ? c.results.at(0xFE) : 0L, c.noAnswerWithoutFault);
    // Goes through kFaultKinds and not through the map, so kinds that never came up are printed as
    // 0 and None is left out.
    std::printf("faults injected:");
    for (Injected k : kFaultKinds)
        std::printf(" %s=%ld", Name(k), c.injected.count(k) ? c.injected.at(k) : 0L);
    std::printf("\n");
    std::printf("misattributed answers: %ld\n", c.misattributed);
    std::printf("longest transaction: %.0f ms; run time %.1f s\n", c.longestMs, seconds);
    // The figure is for the whole process, so it includes the simulated loop and all callers, not
    // just the link.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory (ru_maxrss): %ld KiB\n", usage.ru_maxrss);
    std::fflush(stdout);
}

// Two digits a byte without separators: the bytes 0x0A and 0xFF give "0AFF", and a count of 0
// gives an empty string.
std::string HexOf(const BYTE* bytes, int count)
{
    std::string out;
    char two[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(two, sizeof two, "%02X", bytes[i]);
        out += two;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    bool help = false;
    const std::optional<SoakOptions> parsed = SoakOptions::Parse(argc, argv, error, help);
    if (!parsed) {
        std::fputs(help ? SoakOptions::Usage() : (error + "\n" + SoakOptions::Usage()).c_str(),
                   help ? stdout : stderr);
        // Exit code 2 stands for a run that could not start, here and at the setup steps below,
        // apart from the codes 1 and 3 for what the run itself found.
        return help ? 0 : 2;
    }
    const SoakOptions o = *parsed;
    QCoreApplication app(argc, argv);

    QTemporaryDir folder;
    platform::SetProgramFolder(folder.path() + QLatin1Char('/'));
    hartsim::LoopOptions loopOptions;
    loopOptions.pacing = o.paced;
    hartsim::Loop loop(loopOptions);
    for (int i = 0; i < o.devices; ++i)
        loop.addDevice(MakeDevice(i));
    loop.start();
    fieldlink::SetAnswerWait(std::chrono::milliseconds(o.answerWaitMs));
    if (InitHartComm(QString::fromStdString(loop.ptyPath())) == 0) {
        std::fprintf(stderr, "the link did not open %s\n", loop.ptyPath().c_str());
        return 2;
    }

    const auto started = std::chrono::steady_clock::now();
    // With the default wait of 3000 ms this is 2 * 3 * (3000 + 2000) + 2000 = 32000 ms, and four
    // callers then get 128 s. Raising the answer wait raises the limit with it, so a slow but
    // working link is not reported as hung.
    const std::chrono::milliseconds limit(2 * kRetrySends * (o.answerWaitMs + kLinkWaitMs) + 2000);
    // A caller waits for the exchanges of the others too; the limit covers a full turn of them.
    const std::chrono::milliseconds callerLimit = limit * o.callers;
    std::mutex countsMutex;
    Counts total;
    // Sized before the threads start and never resized, so the reference each caller takes to its
    // own element stays valid and needs no lock.
    std::vector<Counts> perCaller(static_cast<std::size_t>(o.callers));
    // Runs on a watchdog's thread while the caller is still stuck in the link. A normal exit would
    // have to join that caller, so the process ends at once without destructors.
    const auto onHang = [&](const std::string& what) {
        std::fprintf(stderr, "HANG: %s did not return within its limit\n", what.c_str());
        std::_Exit(3);
    };

    // Command 0 first, fault-free, so that every record knows its device's long address.
    for (int i = 0; i < o.devices; ++i) {
        if (HartSendCmd(0, static_cast<BYTE>(i), nullptr, 0) != HART_SEND_ANSWERED) {
            std::fprintf(stderr, "device %d does not answer command 0 before the run\n", i);
            return 2;
        }
    }

    // An eighth of the answer wait, kept between 5 and 50 ms: a wait of 200 ms gives 25, the
    // default of 3000 ms gives 50.
    const int splitDelay = std::clamp(o.answerWaitMs / 8, 5, 50);
    const auto runCaller = [&](int caller) {
        Counts& counts = perCaller[static_cast<std::size_t>(caller)];
        // One for each caller, because a watchdog holds a single deadline and a second caller's
        // Begin would overwrite it.
        SoakWatchdog watchdog(onHang);
        // This caller's devices: every callers-th one from its own number on.
        std::vector<int> own;
        // With 8 devices and 4 callers, caller 1 gets devices 1 and 5. No device has two callers,
        // so a fault set for a device can only meet its own caller's request. Parse keeps callers
        // at or below devices, so the list is not empty and the modulo below is defined.
        for (int i = caller; i < o.devices; i += o.callers)
            own.push_back(i);
        // Each caller draws from a generator of its own, so its choices repeat for the same seed
        // and options however the threads interleave.
        std::mt19937 random(o.seed + static_cast<std::uint32_t>(caller) * 7919u);
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        // The remainder goes to the first callers, one each: 1000 transactions over 3 callers give
        // 334, 333 and 333.
        const long transactions = o.transactions / o.callers + (caller < o.transactions % o.callers ? 1 : 0);
        for (long t = 0; t < transactions; ++t) {
            const int index = own[random() % own.size()];
            const BYTE command = kCommands[random() % kCommands.size()];
            const unsigned pick = random() % 4;
            // A quarter goes direct, a quarter takes the reply, and the remaining half goes
            // through the retry.
            const Road road = pick == 0 ? Road::Direct : pick == 1 ? Road::Reply : Road::Retry;
            Injected fault = Injected::None;
            if (chance(random) < o.faultRate)
                fault = kFaultKinds[random() % kFaultKinds.size()];
            // A burst frame comes from another device of this caller's; without one, no fault.
            if (fault == Injected::Burst && own.size() < 2)
                fault = Injected::None;
            // The value -1 means nothing to undo after the exchange; at most one of the two is set
            // for a transaction.
            int burster = -1;
            int faultId = -1;
            switch (fault) {
            case Injected::None: break;
            case Injected::Noise: faultId = loop.addFault({hartsim::FaultKind::Noise, index, command, 1 + static_cast<int>(random() % 8), -1, 1}); break;
            case Injected::BadCheck: faultId = loop.addFault({hartsim::FaultKind::BadCheck, index, command, -1, -1, 1}); break;
            case Injected::Silence: faultId = loop.addFault({hartsim::FaultKind::NoAnswer, index, command, -1, -1, 1}); break;
            case Injected::Busy: faultId = loop.addFault({hartsim::FaultKind::Busy, index, command, -1, -1, 1}); break;
            case Injected::CommError: faultId = loop.addFault({hartsim::FaultKind::CommError, index, command, -1, -1, 1}); break;
            case Injected::ShortData: faultId = loop.addFault({hartsim::FaultKind::ShortData, index, command, 1 + static_cast<int>(random() % 3), -1, 1}); break;
            case Injected::Split: faultId = loop.addFault({hartsim::FaultKind::Split, index, command, 1 + static_cast<int>(random() % 6), splitDelay, 1}); break;
            case Injected::Burst:
                // This ends only because the check above has turned a burst into None for a caller
                // with a single device.
                do {
                    burster = own[random() % own.size()];
                } while (burster == index);
                // The last argument follows the answer wait, but not below 20: a wait of 3000 ms
                // gives 750, one of 200 ms gives 50.
                loop.setBurst(burster, true, random() % 2 ? 1 : 3, static_cast<std::uint32_t>(std::max(20, o.answerWaitMs / 4)));
                break;
            }
            // Counted after the fallback, so a burst that could not be made counts under None, and
            // the totals show what was really injected.
            ++counts.injected[fault];

            char what[128];
            // Written before the send, because a call that hangs never comes back to describe
            // itself. The same text serves the misattribution and verbose lines.
            std::snprintf(what, sizeof what, "caller %d transaction %ld (device %d, command %u, %s, fault %s)", caller,
                          t, index, command, Name(road), Name(fault));
            const auto begin = std::chrono::steady_clock::now();
            watchdog.Begin(what, callerLimit);
            HartReply reply;
            BYTE result = 0;
            switch (road) {
            case Road::Retry: result = VrDevice::WaitHartSendCmd(command, static_cast<BYTE>(index), nullptr, 0); break;
            case Road::Direct: result = HartSendCmd(command, static_cast<BYTE>(index), nullptr, 0); break;
            case Road::Reply:
                reply = HartTransact(command, static_cast<BYTE>(index), nullptr, 0);
                result = reply.result;
                break;
            }
            // Ends the watch before the bookkeeping and checks below, so the limit covers the link
            // call alone.
            watchdog.End();
            counts.longestMs = std::max(counts.longestMs,
                                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
            ++counts.transactions;
            ++(road == Road::Retry ? counts.viaRetry : road == Road::Direct ? counts.viaDirect : counts.viaReply);
            ++counts.results[result];
            // The burst and the fault are taken back before the early continue below. One left
            // over could hit a later transaction, which would then be judged as if it had no such
            // fault.
            if (burster >= 0)
                loop.setBurst(burster, false);
            if (faultId >= 0)
                loop.removeFault(faultId);

            // None speaks only for this caller: another caller may have a burst running on the
            // same line at that moment.
            if (result == HART_SEND_NO_ANSWER && fault == Injected::None)
                ++counts.noAnswerWithoutFault;
            // Only a received answer can be checked for its origin. Other results are already
            // counted in results and do not count as misattributed.
            if (result != HART_SEND_ANSWERED)
                continue;

            // The answer as this caller's road hands it over: the getters of this thread's last
            // exchange, or the reply.
            BYTE status[2] = {};
            BYTE data[256] = {};
            int count = 0;
            if (road == Road::Reply) {
                status[0] = reply.responseCode;
                status[1] = reply.deviceStatus;
                count = reply.dataCount;
                // Both roads end in the same status, data and count, so one set of checks below
                // serves them all.
                std::copy_n(reply.data.begin(), count, data);
            } else {
                // The getters must be called on the thread that sent and before its next exchange,
                // or they would give another answer.
                HartGetRspCode(status, 2);
                count = HartGetRspData(data, sizeof data);
            }
            const std::optional<hartsim::Bytes> expected = ExpectedData(loop, index, command);
            // True when the received bytes match the start of the expected ones, which includes no
            // bytes at all. The size test comes before the comparison, so it never reads past the
            // expected data. With 5 bytes expected, 3 matching ones make a prefix but not yet a
            // full answer.
            const bool prefix = expected && count >= 0 && static_cast<std::size_t>(count) <= expected->size()
                                && std::equal(data, data + count, expected->begin());
            bool right = false;
            // The high bit is tested first because, in HART, it marks the byte as communication
            // error flags and not as a response code; the later tests on the value would misread
            // it.
            if (status[0] & 0x80) {
                ++counts.answeredCommError;
                right = fault == Injected::CommError && count == 0;
            } else if (status[0] == 32) {
                ++counts.answeredBusy;
                // A busy answer is accepted only if this caller injected it, and data that comes
                // with it must still match.
                right = fault == Injected::Busy && prefix;
            } else if (status[0] != 0) {
                // No injected fault explains any other code, so right stays false and the answer
                // is reported below.
                ++counts.answeredOtherCode;
            } else if (prefix && static_cast<std::size_t>(count) == expected->size()) {
                // A full match is right whatever fault was injected, since a retry can bring the
                // proper answer after a failed first try.
                ++counts.answeredOk;
                right = true;
            } else if (prefix && fault == Injected::ShortData) {
                ++counts.shortAnswers;
                right = true;
            }
            if (!right) {
                // The count is wider than answers from the wrong device: a busy code,
                // communication error or short answer without its matching fault lands here too.
                ++counts.misattributed;
                std::fprintf(stderr, "MISATTRIBUTED: %s: code 0x%02X status 0x%02X data %s, expected %s\n", what,
                             status[0], status[1], HexOf(data, count).c_str(),
                             expected ? HexOf(expected->data(), static_cast<int>(expected->size())).c_str() : "-");
            }
            if (o.verbose)
                std::printf("%s: 0x%02X code 0x%02X\n", what, result, status[0]);
        }
        // The lock covers both the merge into total and the progress line, so callers that finish
        // together take turns.
        std::lock_guard lock(countsMutex);
        total.Add(counts);
        std::printf("... caller %d done: %ld transactions\n", caller, counts.transactions);
        std::fflush(stdout);
    };
    std::vector<std::thread> callers;
    for (int k = 0; k < o.callers; ++k)
        callers.emplace_back(runCaller, k);
    // The callers use main's local variables by reference, so they must be joined before main goes
    // on. After that, total can be read without the mutex.
    for (std::thread& t : callers)
        t.join();
    Counts& counts = total;
    // The clock started before the first round of command 0, so the run time includes it.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The link is shut down while the loop still serves the pty, and the loop is stopped only
    // after its frame count was read. That count also includes the first round of command 0 and
    // any repeats.
    HartReturnAllThread();
    Print(counts, o, loop.processedFrames(), seconds);
    loop.stop();
    platform::SetProgramFolder(QString());
    // Missing answers alone do not fail the run; they show only in the printed counts.
    return counts.misattributed == 0 ? 0 : 1;
}
