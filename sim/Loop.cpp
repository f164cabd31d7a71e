/*
 * Runs simulated HART devices behind a pseudo-terminal. One thread polls the terminal and a wake
 * pipe, turns the bytes it reads into frames, builds the answers under stateMutex_ and transmits
 * them after releasing it; the same thread sends bursts when they fall due. Other threads change
 * devices and fault rules through methods that take the same mutex, while countMutex_ guards only
 * the counter of processed frames. A loop is started once, and stopping joins the thread before
 * its descriptors are closed.
 */
#include "sim/Loop.h"

#include "sim/BuiltinProfiles.h"
#include "sim/HartConstants.h"
#include "sim/LineWriter.h"
#include "sim/Pty.h"
#include "sim/WireValues.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace hartsim {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

constexpr int kDefaultNoiseBytes = 4;
constexpr int kDefaultSlowMs = 500;
constexpr int kDefaultSplitDelayMs = 20;
constexpr std::uint8_t kDefaultCommError = kCommErrorFlag | kCommErrorLongitudinalParity;
// A full line that nobody drains for this long loses the frame instead of stalling the loop.
constexpr int kWriteStallMs = 2000;

// What the matching fault rules ask of one answer.
struct FaultEffects {
    bool silent = false;
    std::optional<std::uint8_t> commError;
    bool busy = false;
    std::optional<std::uint8_t> code;
    // In an answer, false means the code replaces the handler's run; true means the handler runs
    // and only its code is overwritten.
    bool codeWithData = false;
    int dropBytes = 0;
    // Never 0 when set, because XOR with 0 would leave the check byte correct.
    std::optional<std::uint8_t> badCheckXor;
    int noise = 0;
    int splitChunk = -1; // -1: not split; 0: in halves
    int splitDelayMs = 0;
    int slowMs = 0;
};

// A negative value in a rule means "not given"; 0 is a real value and is kept.
int orDefault(int value, int fallback) { return value < 0 ? fallback : value; }

Bytes noiseBytes(int count)
{
    // Never 0xFF, so noise cannot pass for preambles.
    static const std::uint8_t pattern[] = {0x00, 0x55, 0xAA, 0x13, 0xE7, 0x3C, 0x80, 0x02};
    Bytes out;
    // The pattern repeats after 8 bytes, so a count of 10 ends in 00 55.
    for (int i = 0; i < count; ++i)
        out.push_back(pattern[i % sizeof pattern]);
    return out;
}

// True for a long address whose 38 address bits are all zero. The top two bits of byte 0, the
// master and burst flags, are masked out and may have any value.
bool isBroadcast(const Frame& f)
{
    return f.isLong() && f.address.size() == 5 && (f.address[0] & kAddressLowMask) == 0 && f.address[1] == 0
        && f.address[2] == 0 && f.address[3] == 0 && f.address[4] == 0;
}

// The master and burst bits of the request are ignored. For long frames own[0] is compared with a
// 6-bit value, so a device matches only if the first byte of its long address has the top two bits
// clear.
bool addressedTo(const Frame& f, const Device& d)
{
    if (!f.isLong())
        return f.address.size() == 1 && (f.address[0] & kAddressLowMask) == d.pollingAddress;
    const auto own = d.longAddress();
    return f.address.size() == 5 && (f.address[0] & kAddressLowMask) == own[0] && f.address[1] == own[1]
        && f.address[2] == own[2] && f.address[3] == own[3] && f.address[4] == own[4];
}

} // namespace

// A finished transmission, detached from devices and fault rules so that it can be sent, with all
// its delays, without holding stateMutex_.
struct Loop::Outgoing {
    Bytes wire;
    LogDirection direction = LogDirection::Sent;
    std::string note;
    int noise = 0;
    int splitChunk = -1;
    int splitDelayMs = 0;
    int slowMs = 0;
};

namespace {

// Merges the rules that match this device and command, and uses up one count of each, even where
// another effect will hide it. A negative device or command in a rule matches any. The map is
// walked in id order, so of two rules of one kind the later one wins. The caller holds
// stateMutex_.
FaultEffects collectFaults(std::map<int, FaultRule>& faults, int device, int command)
{
    FaultEffects fx;
    for (auto it = faults.begin(); it != faults.end();) {
        FaultRule& r = it->second;
        if ((r.device >= 0 && r.device != device) || (r.command >= 0 && r.command != command)) {
            ++it;
            continue;
        }
        switch (r.kind) {
        case FaultKind::NoAnswer: fx.silent = true; break;
        case FaultKind::BadCheck:
            fx.badCheckXor = static_cast<std::uint8_t>(r.value > 0 ? r.value & 0xFF : 0xFF);
            // A value such as 0x100 is positive but has a zero low byte, which would leave the
            // check byte intact.
            if (*fx.badCheckXor == 0)
                fx.badCheckXor = 0xFF;
            break;
        case FaultKind::CommError:
            // Bit 7 is forced on so that the byte reads as a communication error: 0x08 becomes
            // 0x88.
            fx.commError = static_cast<std::uint8_t>(r.value < 0 ? kDefaultCommError : (r.value & 0xFF) | kCommErrorFlag);
            break;
        case FaultKind::Busy: fx.busy = true; break;
        case FaultKind::ResponseCode:
            // Bit 7 is cleared so that the code cannot read as a communication error: 0x86 becomes
            // 0x06.
            fx.code = static_cast<std::uint8_t>(orDefault(r.value, rc::kDeviceSpecificError) & 0x7F);
            fx.codeWithData = r.withData;
            break;
        case FaultKind::ShortData: fx.dropBytes = orDefault(r.value, 1); break;
        case FaultKind::Noise: fx.noise = orDefault(r.value, kDefaultNoiseBytes); break;
        case FaultKind::Split:
            fx.splitChunk = orDefault(r.value, 0);
            fx.splitDelayMs = orDefault(r.delayMs, kDefaultSplitDelayMs);
            break;
        case FaultKind::Slow: fx.slowMs = orDefault(r.value, kDefaultSlowMs); break;
        }
        // A rule with count 1 goes after its first match; one added with 0 or less never expires.
        // erase returns the next element, so the walk goes on without a separate increment.
        if (r.count > 0 && --r.count == 0)
            it = faults.erase(it);
        else
            ++it;
    }
    return fx;
}

} // namespace

// The clock comes first because the log and the writer are built on a reference to it. The write
// callback captures this, so the object must stay at its address for as long as the writer exists.
Loop::Loop(LoopOptions options) : options_(std::move(options))
{
    clock_ = options_.clock ? options_.clock : std::make_shared<SteadyClock>();
    log_ = std::make_unique<FrameLog>(*clock_);
    log_->setStream(options_.logStream);
    writer_ = std::make_unique<LineWriter>(*clock_, [this](const std::uint8_t* b, std::size_t n) {
        return writeAll(b, n);
    });
    writer_->setPaced(options_.pacing);
    registerBuiltinProfiles(registry_);
}

Loop::~Loop()
{
    // The thread uses the members, so it must be joined before they are destroyed; destroying a
    // joinable std::thread would also terminate the program.
    stop();
}

// The result is the device's position in devices_, the same number that fault rules, the burst
// schedule and log notes use.
int Loop::addDevice(const Device& device)
{
    std::lock_guard lock(stateMutex_);
    devices_.push_back(device);
    return static_cast<int>(devices_.size() - 1);
}

std::size_t Loop::deviceCount() const
{
    std::lock_guard lock(stateMutex_);
    return devices_.size();
}

// Returns a copy, which later changes in the loop do not reach. An index out of range throws; a
// negative one becomes a huge unsigned value and throws too.
Device Loop::device(int index) const
{
    std::lock_guard lock(stateMutex_);
    return devices_.at(static_cast<std::size_t>(index));
}

// The callback runs with stateMutex_ held, so it should be short and must not call back into
// methods that take that lock.
void Loop::updateDevice(int index, const std::function<void(Device&)>& change)
{
    {
        std::lock_guard lock(stateMutex_);
        change(devices_.at(static_cast<std::size_t>(index)));
    }
    wake(); // a burst switched on or off takes effect at once
}

// Does nothing while the thread is running, and throws after a stop.
void Loop::start()
{
    if (thread_.joinable())
        return;
    if (started_)
        throw std::logic_error("a hartsim loop starts only once");
    // Set before the steps that can throw, so a start that failed halfway cannot be repeated
    // either.
    started_ = true;
    startedAt_ = clock_->now();
    pty_ = std::make_unique<Pty>();
    int fds[2];
    // Non-blocking at both ends: the drain loop in run ends when the pipe is empty, and wake does
    // not hang when it is full.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void Loop::stop()
{
    if (!thread_.joinable())
        return;
    // The flag is set before the clock and the pipe are signalled, so the thread finds it set when
    // it wakes.
    stopping_ = true;
    clock_->interrupt();
    wake();
    // The descriptors and the terminal may go only after the join, since the thread polls and
    // reads them until it ends.
    thread_.join();
    ::close(wakeRead_);
    ::close(wakeWrite_);
    wakeRead_ = wakeWrite_ = -1;
    pty_.reset();
}

// Empty before start and after stop, when no terminal is open.
std::string Loop::ptyPath() const
{
    return pty_ ? pty_->slavePath() : std::string();
}

int Loop::addFault(const FaultRule& rule)
{
    std::lock_guard lock(stateMutex_);
    // Ids only count upwards, so an id whose rule has expired does not come to name a newer rule.
    const int id = nextFaultId_++;
    faults_[id] = rule;
    return id;
}

void Loop::removeFault(int id)
{
    std::lock_guard lock(stateMutex_);
    faults_.erase(id);
}

void Loop::clearFaults()
{
    std::lock_guard lock(stateMutex_);
    faults_.clear();
}

std::vector<std::pair<int, FaultRule>> Loop::faults() const
{
    std::lock_guard lock(stateMutex_);
    return {faults_.begin(), faults_.end()};
}

void Loop::setPacing(bool on)
{
    writer_->setPaced(on);
}

bool Loop::pacing() const
{
    return writer_->paced();
}

void Loop::setBurst(int index, bool on, std::uint16_t command, std::uint32_t periodMs)
{
    updateDevice(index, [&](Device& d) {
        d.burst = on;
        d.burstCommand = command;
        // With a period of 0 the due time would never move past the present, and the loop would
        // send a burst on every pass without waiting.
        d.burstPeriodMs = std::max<std::uint32_t>(periodMs, 1);
    });
}

std::uint64_t Loop::processedFrames() const
{
    std::lock_guard lock(countMutex_);
    return processed_;
}

// count is a total, not a number of further frames, so the call returns true at once if it has
// been reached. Frames that get no answer count too. False means the timeout passed first.
bool Loop::waitProcessedFrames(std::uint64_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(countMutex_);
    return countChanged_.wait_for(lock, timeout, [&] { return processed_ >= count; });
}

void Loop::countProcessed()
{
    {
        std::lock_guard lock(countMutex_);
        ++processed_;
    }
    countChanged_.notify_all();
}

void Loop::wake()
{
    if (wakeWrite_ >= 0) {
        const char c = 1;
        // A failed write can be ignored: when the pipe is full, the bytes already in it will wake
        // the poll.
        [[maybe_unused]] auto n = ::write(wakeWrite_, &c, 1);
    }
}

// Sleeps until the nearest of three moments: one second from now, the end of the resync gap if a
// frame is half received, and the next burst.
int Loop::pollTimeoutMs(SteadyTime lastByte)
{
    // Real time rather than clock_, because poll waits in real time even when the options supply
    // another clock.
    const auto now = std::chrono::steady_clock::now();
    SteadyTime next = now + std::chrono::seconds(1);
    if (receiver_.midFrame())
        next = std::min(next, lastByte + options_.resyncGap);
    {
        std::lock_guard lock(stateMutex_);
        for (std::size_t i = 0; i < devices_.size(); ++i) {
            if (!devices_[i].burst)
                continue;
            auto due = burstDue_.find(static_cast<int>(i));
            // A bursting device without a schedule yet makes the wait 0, so that sendDueBursts can
            // enter it at once.
            next = std::min(next, due == burstDue_.end() ? now : due->second);
        }
    }
    // Rounded up, because 0.4 ms cut to 0 would make the loop spin until the deadline. The clamp
    // turns a deadline already past into 0; a negative timeout would make poll wait without limit.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, 1000));
}

void Loop::run()
{
    std::uint8_t buffer[512];
    SteadyTime lastByte = std::chrono::steady_clock::now();
    while (!stopping_) {
        pollfd fds[2] = {{pty_->master(), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, pollTimeoutMs(lastByte));
        // stop may have ended the poll, so the flag is checked again before the terminal is
        // touched.
        if (stopping_)
            break;
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            char drain[64];
            // The pipe must be emptied, or the next poll would return immediately.
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (ready > 0 && (fds[0].revents & POLLIN)) {
            const ssize_t n = ::read(pty_->master(), buffer, sizeof buffer);
            if (n > 0) {
                lastByte = std::chrono::steady_clock::now();
                for (const Frame& frame : receiver_.feed(buffer, static_cast<std::size_t>(n)))
                    handleFrame(frame);
            }
        } else if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR))) {
            // No reader on the slave side for a moment: do not spin.
            ::poll(&fds[1], 1, 20);
        }
        // Checked after the read, so bytes that have just arrived have already renewed lastByte.
        // Preambles without a delimiter also count as an unfinished frame.
        if (receiver_.midFrame() && std::chrono::steady_clock::now() - lastByte >= options_.resyncGap) {
            receiver_.reset();
            log_->record(LogDirection::Note, {}, "unfinished frame dropped");
        }
        sendDueBursts();
    }
}

// Uses clock_, so a clock supplied in the options also drives the simulated value. Both callers
// hold stateMutex_.
void Loop::swing(Device& device)
{
    device.swingPrimaryVariable(std::chrono::duration_cast<std::chrono::milliseconds>(clock_->now() - startedAt_));
}

void Loop::handleFrame(const Frame& frame)
{
    // The received check byte is kept, so the log shows a wrong one as it came. The preambles are
    // absent because the receiver strips them.
    log_->record(LogDirection::Received, encodeFrame(frame, true), frame.checkValid ? "" : "wrong check byte");
    for (const Outgoing& out : answersFor(frame))
        transmit(out);
    // Counted last, so a caller released by waitProcessedFrames finds this frame's log entries
    // already in place.
    countProcessed();
}

// Builds one answer for each device that accepts the request, possibly several for a broadcast.
// Handlers run with stateMutex_ held, and nothing is sent from here.
std::vector<Loop::Outgoing> Loop::answersFor(const Frame& frame)
{
    std::vector<Outgoing> answers;
    // Answers of other slaves and burst frames are someone else's conversation.
    if (frame.frameType() != kFrameRequest)
        return answers;
    const bool broadcast = isBroadcast(frame);

    std::uint16_t command = frame.command;
    bool expanded = false;
    std::span<const std::uint8_t> payload(frame.data);
    bool expandedTooShort = false;
    // Command 31 carries the real 16-bit number in its first two data bytes, and the handler sees
    // only the rest: 5 data bytes leave a payload of 3. With fewer than 2, lookup and fault
    // matching go on with 31 itself.
    if (frame.command == kCommandExpanded) {
        if (frame.data.size() >= 2) {
            command = wire::getU16(frame.data.data());
            payload = payload.subspan(2);
            expanded = true;
        } else {
            expandedTooShort = true;
        }
    }

    std::lock_guard lock(stateMutex_);
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        Device& device = devices_[i];
        if (!(broadcast || addressedTo(frame, device)))
            continue;
        const auto entry = registry_.find(device.profile, command);
        // Devices that do not take this command as a broadcast are skipped before the faults are
        // collected, so no rule count is used up for them.
        if (broadcast && !(entry && entry->broadcast))
            continue;

        const FaultEffects fx = collectFaults(faults_, static_cast<int>(i), command);
        const bool refusesExpansion = frame.command == kCommandExpanded && !device.commandExpansion;
        Outgoing out;
        if (fx.silent) {
            log_->record(LogDirection::Note, {}, "device " + std::to_string(i) + " silent (fault)");
            continue;
        }

        std::uint8_t code = 0;
        std::uint8_t statusByte = device.statusByte();
        Bytes data;
        bool commError = false;
        // The first matching case decides: communication error, busy, forced code, refused
        // expansion, missing number. In all of these the handler does not run, so the device keeps
        // its state.
        if (!frame.checkValid || fx.commError) {
            code = fx.commError ? *fx.commError : kDefaultCommError;
            statusByte = 0;
            commError = true;
        } else if (fx.busy) {
            code = rc::kBusy;
        } else if (fx.code && !fx.codeWithData) {
            code = *fx.code;
        } else if (refusesExpansion) {
            code = rc::kNotImplemented;
        } else if (expandedTooShort) {
            code = rc::kTooFewDataBytes;
        } else {
            Request request{command, payload, broadcast, frame.isLong()};
            swing(device);
            Reply reply = entry ? entry->handler(device, request) : Reply::error(rc::kNotImplemented);
            if (reply.silent)
                continue;
            // A forced code that gets here is one with data: the handler's work and data stand,
            // and only the code changes.
            code = fx.code ? *fx.code : reply.code;
            data = std::move(reply.data);
            statusByte = device.statusByte(); // the command may have changed it
        }

        Frame answer;
        answer.delimiter = static_cast<std::uint8_t>(kFrameAnswer | (frame.isLong() ? kDelimiterLongAddress : 0));
        if (broadcast) {
            // A broadcast request has an all-zero address, so the device puts in its own to show
            // who is answering.
            const auto own = device.longAddress();
            answer.address.assign(own.begin(), own.end());
        } else {
            answer.address = frame.address;
        }
        // The master bit is echoed from the request and the burst bit tells the device's own mode:
        // short address 0x85 comes back as 0xC5 from a bursting device.
        answer.address[0] = static_cast<std::uint8_t>((answer.address[0] & kAddressLowMask)
            | (frame.address[0] & kAddressPrimaryMaster) | (device.burst ? kAddressBurstMode : 0));
        answer.command = frame.command;
        answer.data = {code, statusByte};
        // The command byte stays 31 in the answer, so the real number follows the two status
        // bytes.
        if (expanded && !commError && !refusesExpansion)
            wire::putU16(answer.data, command);
        answer.data.insert(answer.data.end(), data.begin(), data.end());
        // Cuts bytes off the end but spares the response code and status: of 6 bytes, dropping 3
        // leaves 3 and dropping 10 leaves 2. Since encoding comes later, byte count and check byte
        // match the shortened data.
        const std::size_t keep = answer.data.size() > static_cast<std::size_t>(fx.dropBytes)
            ? answer.data.size() - static_cast<std::size_t>(fx.dropBytes)
            : 0;
        answer.data.resize(std::max<std::size_t>(keep, std::min<std::size_t>(answer.data.size(), 2)));
        Bytes encoded = encodeFrame(answer);
        // Changed after encoding, so the check byte is the only thing wrong in the frame.
        if (fx.badCheckXor)
            encoded.back() ^= *fx.badCheckXor;

        out.wire = withPreambles(encoded, device.responsePreambles);
        out.noise = fx.noise;
        out.splitChunk = fx.splitChunk;
        out.splitDelayMs = fx.splitDelayMs;
        out.slowMs = fx.slowMs;
        out.note = "device " + std::to_string(i);
        answers.push_back(std::move(out));
    }
    return answers;
}

void Loop::sendDueBursts()
{
    std::vector<Outgoing> bursts;
    {
        std::lock_guard lock(stateMutex_);
        const auto now = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < devices_.size(); ++i) {
            Device& device = devices_[i];
            const int index = static_cast<int>(i);
            if (!device.burst) {
                burstDue_.erase(index);
                continue;
            }
            const auto period = std::chrono::milliseconds(device.burstPeriodMs);
            auto due = burstDue_.find(index);
            if (due == burstDue_.end()) {
                // A new burst is only scheduled here; the first one goes out a full period later.
                burstDue_[index] = now + period;
                continue;
            }
            if (now < due->second)
                continue;
            // Adding to the old due time keeps the rhythm despite small delays. With period 1000
            // and due time 5000, a pass at 5200 sets 6000, while a pass at 7500 sets 7500, so
            // missed bursts are not all made up for. This comes before the silence check, so a
            // silenced burst is skipped rather than postponed.
            due->second = std::max(due->second + period, now);

            const FaultEffects fx = collectFaults(faults_, index, device.burstCommand);
            if (fx.silent)
                continue;
            const auto entry = registry_.find(device.profile, device.burstCommand);
            Request request{device.burstCommand, {}, false, true};
            swing(device);
            Reply reply = entry ? entry->handler(device, request) : Reply::error(rc::kNotImplemented);
            if (reply.silent)
                continue;
            Frame frame;
            frame.delimiter = kDelimiterLongAddress | kFrameBurst;
            const auto own = device.longAddress();
            frame.address.assign(own.begin(), own.end());
            frame.address[0] |= kAddressBurstMode | (device.burstPrimaryMaster ? kAddressPrimaryMaster : 0);
            // Numbers above 255 do not fit the command byte, so they travel in the data behind
            // command 31.
            const bool expanded = device.burstCommand > 0xFF;
            frame.command = expanded ? kCommandExpanded : static_cast<std::uint8_t>(device.burstCommand);
            frame.data = {fx.code ? *fx.code : reply.code, device.statusByte()};
            if (expanded)
                wire::putU16(frame.data, device.burstCommand);
            frame.data.insert(frame.data.end(), reply.data.begin(), reply.data.end());
            Outgoing out;
            Bytes encoded = encodeFrame(frame);
            if (fx.badCheckXor)
                encoded.back() ^= *fx.badCheckXor;
            out.wire = withPreambles(encoded, device.responsePreambles);
            out.direction = LogDirection::Burst;
            out.note = "device " + std::to_string(i);
            out.noise = fx.noise;
            bursts.push_back(std::move(out));
        }
    }
    // Sent after the lock is released, because pacing and write stalls could otherwise block other
    // threads for a long time.
    for (const Outgoing& out : bursts)
        transmit(out);
}

void Loop::transmit(const Outgoing& out)
{
    if (out.slowMs > 0)
        clock_->sleepUntil(clock_->now() + std::chrono::milliseconds(out.slowMs));
    // stop may have been called during the delay above.
    if (stopping_)
        return;
    if (out.noise > 0) {
        const Bytes noise = noiseBytes(out.noise);
        writer_->send(noise);
        log_->record(LogDirection::Noise, noise, "fault");
    }
    if (out.splitChunk < 0) {
        writer_->send(out.wire);
        log_->record(out.direction, out.wire, out.note);
        return;
    }
    // Halves round up, so two pieces are enough: 9 bytes go out as 5 and 4.
    const std::size_t chunk = out.splitChunk > 0 ? static_cast<std::size_t>(out.splitChunk)
                                                 : std::max<std::size_t>(1, (out.wire.size() + 1) / 2);
    for (std::size_t at = 0; at < out.wire.size() && !stopping_; at += chunk) {
        if (at > 0)
            clock_->sleepUntil(clock_->now() + std::chrono::milliseconds(out.splitDelayMs));
        const std::size_t end = std::min(out.wire.size(), at + chunk);
        writer_->send(Bytes(out.wire.begin() + static_cast<std::ptrdiff_t>(at),
                            out.wire.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    // The pieces are logged as one entry with the whole frame.
    log_->record(out.direction, out.wire, out.note + ", split");
}

// Writes on after partial writes until everything is out. Any progress resets the stall counter,
// so only an unbroken stall of 2000 ms, or 40 waits of 50 ms, gives up.
bool Loop::writeAll(const std::uint8_t* bytes, std::size_t count)
{
    int stalledMs = 0;
    while (count > 0) {
        const ssize_t n = ::write(pty_->master(), bytes, count);
        if (n > 0) {
            bytes += n;
            count -= static_cast<std::size_t>(n);
            stalledMs = 0;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        // A stop also ends the wait, so joining the thread does not have to sit out the stall
        // limit.
        if (stopping_ || stalledMs >= kWriteStallMs) {
            log_->record(LogDirection::Note, {}, "line full, rest of the frame dropped");
            return false;
        }
        pollfd pfd{pty_->master(), POLLOUT, 0};
        ::poll(&pfd, 1, 50);
        stalledMs += 50;
    }
    return true;
}

} // namespace hartsim
