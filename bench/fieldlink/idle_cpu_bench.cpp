// CPU used by the link while its port is open and the line is quiet (reader waiting, link timer
// stepping every millisecond), as a share of one core.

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

} // namespace

int main()
{
    BenchLoop bench(1);
    if (!bench.opened || HartSendCmd(0, 0, nullptr, 0) != 0xF0)
        return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double cpu0 = processCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double cpu = processCpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    std::printf("idle with the port open: %.3f s CPU in %.3f s = %.2f %% of one core "
                "(includes the simulator's idle thread)\n",
                cpu, wall, 100.0 * cpu / wall);
    return 0;
}
