// CPU used by the link while its port is open and nothing is sent (reader waiting, no arbitration
// deadline pending), as a share of one core. The same process is measured first without the link,
// with only the simulated loop serving its pty, as the reference of the same run; the machines
// are shared, so the difference and the ratio are what mean something.

#include "BenchLoop.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

double processCpuSeconds()
{
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Share of one core the process used over seconds of idling, in percent.
double idlePercent(int seconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double cpu0 = processCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = processCpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    return 100.0 * cpu / wall;
}

} // namespace

int main()
{
    constexpr int kSeconds = 5;
    BenchLoop bench(1, false);
    const double reference = idlePercent(kSeconds);
    if (!bench.Open() || HartSendCmd(0, 0, nullptr, 0) != 0xF0)
        return 1;
    const double withLink = idlePercent(kSeconds);
    std::printf("reference (simulated loop alone): %.3f %% of one core\n", reference);
    std::printf("with the link open and idle:      %.3f %% of one core\n", withLink);
    std::printf("the idle link's share: %.3f %% of one core (ratio to the reference %.2f)\n",
                withLink - reference, reference > 0 ? withLink / reference : 0.0);
    return 0;
}
