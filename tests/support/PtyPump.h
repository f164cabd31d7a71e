#pragma once

// The master's end of a pseudo-terminal for link tests: opens the slave path raw, hands every
// byte read to a sink on a thread of its own, and writes frames. It stands in for a serial port
// so that a sans-I/O link core can talk to the simulated field device.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

class PtyPump {
public:
    using Sink = std::function<void(const std::uint8_t* bytes, std::size_t n)>;

    PtyPump(const std::string& path, Sink sink);
    ~PtyPump();
    PtyPump(const PtyPump&) = delete;
    PtyPump& operator=(const PtyPump&) = delete;

    bool ok() const { return fd_ >= 0; }
    bool Write(const std::uint8_t* bytes, std::size_t n);

private:
    void run();

    int fd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    Sink sink_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace testsupport
