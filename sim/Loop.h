#pragma once

#include "sim/Clock.h"
#include "sim/CommandRegistry.h"
#include "sim/Device.h"
#include "sim/Fault.h"
#include "sim/FrameLog.h"
#include "sim/FrameReceiver.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hartsim {

class LineWriter;
class Pty;

struct LoopOptions {
    bool pacing = false;            // 1200 baud, 11 bits a character
    std::shared_ptr<Clock> clock;   // pacing and slow answers; a SteadyClock when empty
    std::FILE* logStream = nullptr; // a copy of the frame log as text lines
    // A frame begun and then left unfinished this long is dropped.
    std::chrono::milliseconds resyncGap{500};
};

// A HART loop of simulated field devices on a pseudo-terminal, served by one thread.
//
//     hartsim::Loop loop;
//     hartsim::Device d; d.pollingAddress = 1; d.hartRevision = 5; ...
//     int index = loop.addDevice(d);
//     loop.start();                                // opens the pty, starts the thread
//     open(loop.ptyPath().c_str(), O_RDWR | O_NOCTTY);  // the master under test's port
//     loop.addFault({hartsim::FaultKind::Busy, index, 3});
//     loop.updateDevice(index, [](hartsim::Device& d) { d.pv.value = 42.0f; });
//
// Every public function may be called from any thread at any time.
class Loop {
public:
    explicit Loop(LoopOptions options = {});
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // Devices: index = order of adding.
    int addDevice(const Device& device);
    std::size_t deviceCount() const;
    Device device(int index) const; // a copy; throws std::out_of_range
    void updateDevice(int index, const std::function<void(Device&)>& change);

    // Opens the pty and starts serving; throws std::system_error when no pty can be made. A loop
    // starts once: stop() ends it for good (its clock's sleeps stay interrupted).
    void start();
    void stop();
    bool running() const { return thread_.joinable(); }
    std::string ptyPath() const;

    // Faults: the id returned removes the fault again.
    int addFault(const FaultRule& rule);
    void removeFault(int id);
    void clearFaults();
    std::vector<std::pair<int, FaultRule>> faults() const;

    void setPacing(bool on);
    bool pacing() const;
    void setBurst(int index, bool on, std::uint16_t command = 1, std::uint32_t periodMs = 1000);

    // Command handlers per profile; starts with the built-in profiles.
    CommandRegistry& registry() { return registry_; }
    FrameLog& log() { return *log_; }

    // Frames taken off the line and fully dealt with (answer written or decided against).
    std::uint64_t processedFrames() const;
    bool waitProcessedFrames(std::uint64_t count, std::chrono::milliseconds timeout) const;

private:
    struct Outgoing;

    void run();
    void wake();
    void handleFrame(const Frame& frame);
    std::vector<Outgoing> answersFor(const Frame& frame);
    void sendDueBursts();
    void transmit(const Outgoing& out);
    bool writeAll(const std::uint8_t* bytes, std::size_t count);
    int pollTimeoutMs(std::chrono::steady_clock::time_point lastByte);
    void countProcessed();
    void swing(Device& device);

    LoopOptions options_;
    std::shared_ptr<Clock> clock_;
    std::unique_ptr<FrameLog> log_;
    std::unique_ptr<LineWriter> writer_;
    CommandRegistry registry_;
    FrameReceiver receiver_;

    mutable std::mutex stateMutex_;
    std::vector<Device> devices_;
    std::map<int, FaultRule> faults_;
    int nextFaultId_ = 1;
    std::map<int, std::chrono::steady_clock::time_point> burstDue_; // loop thread only
    Clock::TimePoint startedAt_{}; // where live process values begin their swing

    std::unique_ptr<Pty> pty_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::atomic<bool> stopping_{false};
    bool started_ = false;
    std::thread thread_;

    mutable std::mutex countMutex_;
    mutable std::condition_variable countChanged_;
    std::uint64_t processed_ = 0;
};

} // namespace hartsim
