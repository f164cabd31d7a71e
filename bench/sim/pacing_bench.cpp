// How closely a paced answer over a real pty keeps to 1200 baud, 11 bits a character: prints
// the measured time from the end of the request to the last byte of the answer, divided by the
// time the answer's characters take on the line.

#include "sim/HartConstants.h"
#include "sim/Loop.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until `expected` bytes came; returns false after 5 s without a byte.
bool readBytes(int fd, std::size_t expected, Clock::time_point& last)
{
    std::size_t got = 0;
    std::uint8_t buf[256];
    while (got < expected) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return false;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            last = Clock::now();
        }
    }
    return true;
}

} // namespace

int main()
{
    hartsim::LoopOptions options;
    options.pacing = true;
    hartsim::Loop loop(options);
    hartsim::Device device;
    device.hartRevision = 7;
    device.responsePreambles = 5;
    loop.addDevice(device);
    loop.start();

    const int fd = ::open(loop.ptyPath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::perror("open pty");
        return 1;
    }
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> request;
        std::size_t answerBytes; // preambles + frame
    };
    // Command 0 (22 data bytes in HART 7) and command 1 (5 data bytes), short address 0.
    const Case cases[] = {
        {"command 0", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82}, 5 + 4 + 2 + 22 + 1},
        {"command 1", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x01, 0x00, 0x83}, 5 + 4 + 2 + 5 + 1},
    };
    constexpr int kRounds = 5;
    std::printf("%-10s %6s %12s %12s %8s\n", "answer", "chars", "schedule ms", "measured ms", "ratio");
    for (const Case& c : cases) {
        double sumRatio = 0;
        for (int round = 0; round < kRounds; ++round) {
            if (!writeAll(fd, c.request))
                return 1;
            const auto sent = Clock::now();
            auto last = sent;
            if (!readBytes(fd, c.answerBytes, last)) {
                std::fprintf(stderr, "no answer\n");
                return 1;
            }
            const double measured = std::chrono::duration<double, std::milli>(last - sent).count();
            const double schedule = std::chrono::duration<double, std::milli>(
                                        hartsim::characterOffset(static_cast<std::int64_t>(c.answerBytes)))
                                        .count();
            sumRatio += measured / schedule;
            std::printf("%-10s %6zu %12.2f %12.2f %8.4f\n", c.name, c.answerBytes, schedule, measured,
                        measured / schedule);
        }
        std::printf("%-10s mean ratio %.4f\n", c.name, sumRatio / kRounds);
    }
    ::close(fd);
    return 0;
}
