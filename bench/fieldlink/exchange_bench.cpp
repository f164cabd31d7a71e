// Commands 0, 13 and 14 through HartSendCmd to eight simulated devices paced at 1200 baud:
// prints the measured time divided by the time the same frames take on the line (11 bits a
// character), so 1.0 means the link adds nothing to the wire time.

#include "BenchLoop.h"

#include <chrono>

int main()
{
    constexpr int kDevices = 8;
    constexpr int kRounds = 3;
    BenchLoop bench(kDevices);
    if (!bench.opened)
        return 1;
    // Command 0 first, once, so that every record knows its long address.
    for (int a = 0; a < kDevices; ++a)
        HartSendCmd(0, static_cast<BYTE>(a), nullptr, 0);
    bench.loop->log().clear();

    int answered = 0, sent = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        for (int a = 0; a < kDevices; ++a) {
            for (WORD command : {WORD{0}, WORD{13}, WORD{14}}) {
                ++sent;
                answered += HartSendCmd(command, static_cast<BYTE>(a), nullptr, 0) == 0xF0;
            }
        }
    }
    const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::size_t characters = 0, answerCharacters = 0;
    for (const hartsim::LogEntry& e : bench.loop->log().entries()) {
        if (e.direction == hartsim::LogDirection::Received || e.direction == hartsim::LogDirection::Sent)
            characters += e.bytes.size();
        if (e.direction == hartsim::LogDirection::Sent)
            answerCharacters += e.bytes.size();
    }
    const double wire = characters * 11.0 / 1200.0;
    std::printf("exchanges: %d sent, %d answered (0xF0)\n", sent, answered);
    std::printf("characters on the line: %zu, wire time %.3f s, measured %.3f s\n", characters, wire, measured);
    std::printf("ratio measured / wire: %.3f\n", wire > 0 ? measured / wire : 0.0);
    // A pty passes the master's bytes at once; only the simulator's answers are paced.
    const double answerWire = answerCharacters * 11.0 / 1200.0;
    std::printf("ratio measured / wire time of the paced answers alone: %.3f\n",
                answerWire > 0 ? measured / answerWire : 0.0);
    return answered == sent ? 0 : 2;
}
