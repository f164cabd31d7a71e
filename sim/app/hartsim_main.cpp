// hartsim: a loop of simulated HART field devices on a pseudo-terminal.

#include "sim/Fault.h"
#include "sim/KeyValueText.h"
#include "sim/Loop.h"
#include "sim/LoopDescription.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop = true; }

const char* kUsage = R"(Usage: hartsim [options]

Runs a loop of simulated HART field devices on a pseudo-terminal and prints the path of its
serial port ("pty: /dev/pts/N"). Open that path at 1200 baud, 8 data bits, odd parity, 1 stop
bit. The program runs until it is interrupted (Ctrl+C) or killed.

Loop:
  --demo              the demo devices: HART 5 pressure transmitter PT-101 (poll 0, type
                      E0B3 with its attached sensor information, user unit and X-Y table,
                      and the wireless command 211), HART 7 displacer level transmitter LT-201
                      (poll 1, type E0E1 with its parameters, settings, codes, alarm limits,
                      tables and device identifier, and alarm bits in its command 48 answer),
                      HART 6 temperature transmitter TT-301 (poll 2, type E0D0 with its sensors,
                      PV type, calibration table and range correction), HART 7 temperature
                      transmitter TT-401 (poll 3, type E635 with three burst messages), HART 5
                      level meter LT-401 of type E0D3 (poll 4), HART 5 pressure transmitter
                      PT-601 (poll 5, type 0001 with its sensor range), HART 5 pressure
                      transmitter PT-CAL (poll 6, type E2E1, sensor limits -100 to 200 kPa,
                      answering the calibration readings 180 and 186 with a steady 0 kPa
                      and keeping the calibration tables 184 writes and 188 saves),
                      HART 5 pressure transmitter PT-701 (poll 7, type E2E1 with its display
                      logo, decimal digits and count), HART 5 pressure transmitter PT-801
                      (poll 8, type E2E1, for the precision test), HART 7 temperature
                      transmitter TT-901 (poll 9, type E635 with a linearisation table per
                      sensor), HART 5 temperature transmitter TT-1001 (poll 10, type E3D0
                      with its sensors, hot backup and one linearisation table), HART 7
                      temperature transmitter TT-501 (poll 11, type E40B, its PV swinging
                      between 35 and 85 once a minute), HART 6 dual-sensor temperature
                      transmitter TT-1201 (poll 12, type E185, device revision 2, with its
                      sensors, settings, display windows, level points and a linearisation
                      table per sensor), HART 5 temperature transmitter TT-1301 (poll 13,
                      type E4A7, the second device of the temperature calibration station)
  --device ITEMS      one device, "key=value,key=value" (keys below); repeatable
  --config FILE       devices from a file: a "[device]" line starts each device, then one
                      key=value a line; "fault=ITEMS" lines add faults; '#' starts a comment
  --link PATH         also make the symbolic link PATH to the pty (an existing symbolic link
                      there is replaced, any other file is left alone); removed at exit

Faults:
  --fault ITEMS       "KIND[,dev=I][,cmd=N][,value=V][,delay=MS][,count=C][,data=1]"; repeatable.
                      dev is the device's index in the loop (as listed at start), cmd its
                      command (expanded numbers as themselves); count limits it to C answers.
     silent           no answer
     badcheck         wrong check byte (XOR with value, default 0xFF)
     commerror        communication-error answer, error byte value (default 0x88)
     busy             response code 32, request not carried out
     code             response code value (default 6), request not carried out;
                      with data=1 the request is carried out and its data sent
     short            answer without its last value data bytes (default 1)
     noise            value noise bytes (default 4) before the answer
     split            answer written in pieces of value bytes (default: two halves),
                      delay ms apart (default 20)
     slow             answer after value ms (default 500)

Timing:
  --pace              pace the answers at 1200 baud, 11 bits a character (9.17 ms);
                      without it the devices answer at once

Frame log:
  --log FILE          write the frame log to FILE ("-": standard error, the default)
  --quiet             no frame log

While running, standard input takes commands, one a line:
  fault ITEMS         add a fault (as --fault)
  clear               remove all faults
  pace on|off         switch pacing
  set I KEY=VALUE,... change device I (device keys below)
  list                show devices and faults

Profiles: each device answers from the command table of its profile; "universal" (commands
0-3, 6, 11-22, 38, 48 in the form of the device's HART revision) underlies every profile.
Unknown commands answer response code 64.
Known profiles: )";

void listLoop(hartsim::Loop& loop)
{
    for (std::size_t i = 0; i < loop.deviceCount(); ++i)
        std::printf("device %zu: %s\n", i, hartsim::describeDevice(loop.device(static_cast<int>(i))).c_str());
    for (const auto& [id, rule] : loop.faults())
        std::printf("fault %d: %s\n", id, hartsim::describeFault(rule).c_str());
    std::fflush(stdout);
}

void handleCommand(hartsim::Loop& loop, const std::string& line)
{
    using namespace hartsim;
    const std::string trimmed = text::trim(line);
    const auto space = trimmed.find(' ');
    const std::string verb = text::lower(trimmed.substr(0, space));
    const std::string rest = space == std::string::npos ? "" : text::trim(trimmed.substr(space + 1));
    std::string error;
    if (verb.empty()) {
        return;
    } else if (verb == "fault") {
        if (auto rule = parseFaultRule(rest, error)) {
            const int id = loop.addFault(*rule);
            std::printf("fault %d: %s\n", id, describeFault(*rule).c_str());
        }
    } else if (verb == "clear") {
        loop.clearFaults();
        std::printf("faults cleared\n");
    } else if (verb == "pace") {
        loop.setPacing(text::lower(rest) == "on");
        std::printf("pacing %s\n", loop.pacing() ? "on" : "off");
    } else if (verb == "set") {
        const auto sp = rest.find(' ');
        auto index = text::parseInteger(rest.substr(0, sp), 0, static_cast<long long>(loop.deviceCount()) - 1);
        if (!index || sp == std::string::npos) {
            error = "usage: set DEVICE-INDEX key=value,...";
        } else {
            Device copy = loop.device(static_cast<int>(*index));
            bool ok = true;
            for (const auto& [key, value] : text::splitItems(rest.substr(sp + 1)))
                ok = ok && applyDeviceKey(copy, key, value, error);
            if (ok)
                loop.updateDevice(static_cast<int>(*index), [&](Device& d) { d = copy; });
        }
    } else if (verb == "list") {
        listLoop(loop);
    } else {
        error = "unknown command '" + verb + "' (fault, clear, pace, set, list)";
    }
    if (!error.empty())
        std::fprintf(stderr, "hartsim: %s\n", error.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace hartsim;
    LoopDescription description;
    bool demo = false;
    bool pace = false;
    bool quiet = false;
    std::string logPath = "-";
    std::string linkPath;
    std::string error;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hartsim: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            Loop probe;
            std::string names;
            for (const auto& name : probe.registry().profiles())
                names += (names.empty() ? "" : ", ") + name;
            std::printf("%s%s\n\n%s", kUsage, names.c_str(), deviceKeysHelp());
            return 0;
        } else if (arg == "--demo") {
            demo = true;
        } else if (arg == "--device") {
            auto device = parseDeviceSpec(value(), error);
            if (!device) {
                std::fprintf(stderr, "hartsim: --device: %s\n", error.c_str());
                return 2;
            }
            description.devices.push_back(*device);
        } else if (arg == "--config") {
            if (!loadLoopFile(value(), description, error)) {
                std::fprintf(stderr, "hartsim: %s\n", error.c_str());
                return 2;
            }
        } else if (arg == "--fault") {
            auto rule = parseFaultRule(value(), error);
            if (!rule) {
                std::fprintf(stderr, "hartsim: --fault: %s\n", error.c_str());
                return 2;
            }
            description.faults.push_back(*rule);
        } else if (arg == "--pace") {
            pace = true;
        } else if (arg == "--log") {
            logPath = value();
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--link") {
            linkPath = value();
        } else {
            std::fprintf(stderr, "hartsim: unknown option '%s' (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (demo) {
        auto devices = demoDevices();
        description.devices.insert(description.devices.begin(), devices.begin(), devices.end());
    }
    if (description.devices.empty()) {
        std::fprintf(stderr, "hartsim: no devices; use --demo, --device or --config (see --help)\n");
        return 2;
    }

    std::FILE* logStream = nullptr;
    if (!quiet) {
        logStream = logPath == "-" ? stderr : std::fopen(logPath.c_str(), "a");
        if (!logStream) {
            std::fprintf(stderr, "hartsim: cannot open log '%s': %s\n", logPath.c_str(), std::strerror(errno));
            return 2;
        }
    }

    LoopOptions options;
    options.pacing = pace;
    options.logStream = logStream;
    Loop loop(options);
    for (const Device& d : description.devices)
        loop.addDevice(d);
    for (const FaultRule& f : description.faults)
        loop.addFault(f);
    try {
        loop.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hartsim: %s\n", e.what());
        return 1;
    }

    if (!linkPath.empty()) {
        struct stat st {};
        if (::lstat(linkPath.c_str(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                std::fprintf(stderr, "hartsim: '%s' exists and is not a symbolic link; not replaced\n", linkPath.c_str());
                return 1;
            }
            ::unlink(linkPath.c_str());
        }
        if (::symlink(loop.ptyPath().c_str(), linkPath.c_str()) != 0) {
            std::fprintf(stderr, "hartsim: cannot link '%s': %s\n", linkPath.c_str(), std::strerror(errno));
            return 1;
        }
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("pty: %s\n", loop.ptyPath().c_str());
    if (!linkPath.empty())
        std::printf("link: %s\n", linkPath.c_str());
    std::printf("pacing: %s\n", pace ? "1200 baud" : "off");
    listLoop(loop);

    std::string pending;
    bool stdinOpen = true;
    while (!g_stop) {
        pollfd pfd{STDIN_FILENO, POLLIN, 0};
        const int ready = stdinOpen ? ::poll(&pfd, 1, 200) : ::poll(nullptr, 0, 200);
        if (ready <= 0)
            continue;
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            stdinOpen = false; // no console (started in the background): keep serving
            continue;
        }
        pending.append(buf, static_cast<std::size_t>(n));
        for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
            handleCommand(loop, pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
    }
    loop.stop();
    if (!linkPath.empty())
        ::unlink(linkPath.c_str());
    if (logStream && logStream != stderr)
        std::fclose(logStream);
    return 0;
}
