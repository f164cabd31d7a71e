// hartsim: a loop of simulated HART field devices on a pseudo-terminal.

#include "sim/Fault.h"
#include "sim/KeyValueText.h"
#include "sim/Loop.h"
#include "sim/LoopDescription.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The signal handler does no more than set this flag. The command loop in main() tests it, so the
// cleanup runs as ordinary code and not inside a handler.
std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop = true; }

// The text ends in the middle of a line because --help prints the profile names straight after it,
// then the device keys. As a raw string it ends at the first closing bracket followed by a double
// quote, so that pair must not appear in the text.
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
                      answering the calibration readings 180 and 186 with the air source's
                      pressure, steady, and keeping the calibration tables 184 writes and
                      188 saves),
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
                      type E4A7, the second device of the temperature calibration station);
                      sensor serials D0aa00, aa the polling address in hex
  --device ITEMS      one device, "key=value,key=value" (keys below); repeatable
  --config FILE       devices from a file: a "[device]" line starts each device, then one
                      key=value a line; "fault=ITEMS" lines add faults; '#' starts a comment
  --link PATH         also make the symbolic link PATH to the pty (an existing symbolic link
                      there is replaced, any other file is left alone); removed at exit
  --air KPA           the test bench's air source applies KPA to every device: the readings
                      of a calibration (commands 180, 186) and the PV of each device that
                      measures in kPa; 0 without it (see the "air" command below)
  --control PATH      also take the commands below from the named pipe PATH (made at start,
                      removed at exit; an existing named pipe there is replaced, any other
                      file is left alone), for a loop started in the background:
                      echo "air 100" > PATH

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
  air KPA[:DRIFT]     the air source applies KPA to every device (as --air), moving by DRIFT
                      kPa before each calibration reading (0: steady)
  list                show devices and faults

Profiles: each device answers from the command table of its profile; "universal" (commands
0-3, 6, 11-22, 38, 48 in the form of the device's HART revision) underlies every profile.
Unknown commands answer response code 64.
Known profiles: )";

// The numbers shown for devices are the ones the "set" command takes.
void listLoop(hartsim::Loop& loop)
{
    for (std::size_t i = 0; i < loop.deviceCount(); ++i)
        std::printf("device %zu: %s\n", i, hartsim::describeDevice(loop.device(static_cast<int>(i))).c_str());
    for (const auto& [id, rule] : loop.faults())
        std::printf("fault %d: %s\n", id, hartsim::describeFault(rule).c_str());
    // Output to a pipe or file is buffered in blocks, so without the flush a program reading it
    // would wait for the list.
    std::fflush(stdout);
}

// Carries out one line of input. A branch that fails leaves its message in error, which is printed
// once at the end, so a bad line never stops the loop.
void handleCommand(hartsim::Loop& loop, const std::string& line)
{
    using namespace hartsim;
    const std::string trimmed = text::trim(line);
    const auto space = trimmed.find(' ');
    const std::string verb = text::lower(trimmed.substr(0, space));
    // With no space in the line, substr(0, npos) above takes all of it as the verb. The test is
    // needed here because npos + 1 wraps to 0 and would give the whole line again as the rest.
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
        // Only "on" switches pacing on; any other word, or none, switches it off. The message
        // shows the state read back from the loop.
        loop.setPacing(text::lower(rest) == "on");
        std::printf("pacing %s\n", loop.pacing() ? "on" : "off");
    } else if (verb == "set") {
        const auto sp = rest.find(' ');
        // The index must lie between 0 and the device count less one. "set 2 air=100" splits at
        // its first space into index 2 and the items "air=100".
        auto index = text::parseInteger(rest.substr(0, sp), 0, static_cast<long long>(loop.deviceCount()) - 1);
        if (!index || sp == std::string::npos) {
            error = "usage: set DEVICE-INDEX key=value,...";
        } else {
            // The keys are applied to a copy, which replaces the device only if each of them was
            // accepted. A list whose third key is bad therefore changes nothing, not even by its
            // first two.
            Device copy = loop.device(static_cast<int>(*index));
            bool ok = true;
            // Once a key fails, the && skips the ones after it, so error keeps the message of the
            // first failure.
            for (const auto& [key, value] : text::splitItems(rest.substr(sp + 1)))
                ok = ok && applyDeviceKey(copy, key, value, error);
            if (ok)
                loop.updateDevice(static_cast<int>(*index), [&](Device& d) { d = copy; });
        }
    } else if (verb == "air") {
        // "100:0.5" gives pressure 100 and drift 0.5. Without a colon the drift is "0", so a plain
        // "air 100" also ends a drift set earlier.
        const auto colon = rest.find(':');
        const std::string pressure = rest.substr(0, colon);
        const std::string drift = colon == std::string::npos ? "0" : rest.substr(colon + 1);
        // Both values are tried on a throwaway device first, so a malformed pressure or drift is
        // reported before any device of the loop has been changed.
        Device probe;
        if (rest.empty() || !applyDeviceKey(probe, "air", pressure, error)
            || !applyDeviceKey(probe, "airdrift", drift, error)) {
            // With nothing after "air" no key was tried and error is still empty, so the reason in
            // brackets is added only when there is one.
            error = "usage: air KPA[:DRIFT]" + (error.empty() ? "" : " (" + error + ")");
        } else {
            for (std::size_t i = 0; i < loop.deviceCount(); ++i)
                loop.updateDevice(static_cast<int>(i), [&](Device& d) {
                    applyDeviceKey(d, "air", pressure, error);
                    applyDeviceKey(d, "airdrift", drift, error);
                });
            std::printf("air source: %s kPa, drift %s kPa a reading\n", text::trim(pressure).c_str(),
                        text::trim(drift).c_str());
        }
    } else if (verb == "list") {
        listLoop(loop);
    } else {
        error = "unknown command '" + verb + "' (fault, clear, pace, set, air, list)";
    }
    if (!error.empty())
        std::fprintf(stderr, "hartsim: %s\n", error.c_str());
    std::fflush(stdout);
}

// One input of command lines: its descriptor, negative when it is not in use, and the bytes read
// so far that do not yet end in a newline.
struct CommandSource {
    int fd;
    std::string pending;
};

// Makes the named pipe and opens it for reading and writing, so it never reads end of file while
// no writer has it open; -1 after a message when it cannot.
int openControlPipe(const std::string& path)
{
    // lstat() looks at the path itself, so a symbolic link there is refused even if it points to a
    // named pipe. A pipe left by an earlier run is removed, since mkfifo() fails on a path that
    // exists.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISFIFO(st.st_mode)) {
            std::fprintf(stderr, "hartsim: '%s' exists and is not a named pipe; not replaced\n", path.c_str());
            return -1;
        }
        ::unlink(path.c_str());
    }
    // Only the owner may open the pipe, since what is written to it changes the running loop.
    if (::mkfifo(path.c_str(), 0600) != 0) {
        std::fprintf(stderr, "hartsim: cannot make '%s': %s\n", path.c_str(), std::strerror(errno));
        return -1;
    }
    // O_NONBLOCK keeps a read from holding up the command loop when the pipe turns out to be
    // empty.
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // The pipe was made just above, so it is removed again here; the caller only sees the negative
    // descriptor.
    if (fd < 0) {
        std::fprintf(stderr, "hartsim: cannot open '%s': %s\n", path.c_str(), std::strerror(errno));
        ::unlink(path.c_str());
    }
    return fd;
}

} // namespace

// Reads the options, builds the loop and starts it, then serves command lines until a signal
// arrives. The exit status is 2 for a bad command line or a log that cannot be opened, 1 when the
// loop, the link or the control pipe cannot be set up, and 0 otherwise.
int main(int argc, char** argv)
{
    using namespace hartsim;
    LoopDescription description;
    bool demo = false;
    bool pace = false;
    bool quiet = false;
    std::string logPath = "-";
    std::string linkPath;
    std::string controlPath;
    std::string airPressure;
    std::string error;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and moves i onto it, so the for loop then steps past
        // it: for "--air 100" the next option examined is the one after 100. It captures i by
        // reference for that reason and must be called once per option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hartsim: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // This loop is never started; it is built only to ask its registry for the profile
            // names, so the help lists the profiles that really exist.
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
        } else if (arg == "--control") {
            controlPath = value();
        } else if (arg == "--air") {
            airPressure = value();
            // The value is only checked here, on a device that is thrown away. It is applied after
            // all options are read, because devices may still follow on the command line.
            Device probe;
            if (!applyDeviceKey(probe, "air", airPressure, error)) {
                std::fprintf(stderr, "hartsim: --air: %s\n", error.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "hartsim: unknown option '%s' (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (demo) {
        auto devices = demoDevices();
        // The demo devices go in front wherever --demo stands, so their indexes start at 0 and
        // devices given by other options come after them.
        description.devices.insert(description.devices.begin(), devices.begin(), devices.end());
    }
    if (description.devices.empty()) {
        std::fprintf(stderr, "hartsim: no devices; use --demo, --device or --config (see --help)\n");
        return 2;
    }
    // Comes after the demo devices are added, so that they get the pressure too. The same text has
    // already passed the check above, so the result is not looked at again.
    if (!airPressure.empty())
        for (Device& d : description.devices)
            applyDeviceKey(d, "air", airPressure, error);

    // Stays null with --quiet, even if --log names a file, and that file is then not opened.
    // Otherwise the file is opened for appending, so the log of an earlier run is kept.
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
    // Devices and faults are added before start(), so the first request already meets the complete
    // loop.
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

    // The link needs the pty's path, so it is made after start(). lstat() also finds a link whose
    // target is gone, as one left by a killed run would be; stat() would follow it and report
    // nothing there, and symlink() would then fail because the name is taken.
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

    int controlFd = -1;
    if (!controlPath.empty()) {
        controlFd = openControlPipe(controlPath);
        if (controlFd < 0) {
            // This return bypasses the cleanup at the end of main(), so the link made just above
            // is removed here.
            if (!linkPath.empty())
                ::unlink(linkPath.c_str());
            return 1;
        }
    }

    // From here on an interrupt ends the loop below in place of the process, so the link and the
    // pipe get removed.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // These lines come after the link and the pipe exist, and listLoop() flushes them, so a
    // program that waits for them can open the paths at once.
    std::printf("pty: %s\n", loop.ptyPath().c_str());
    if (!linkPath.empty())
        std::printf("link: %s\n", linkPath.c_str());
    if (controlFd >= 0)
        std::printf("control: %s\n", controlPath.c_str());
    std::printf("pacing: %s\n", pace ? "1200 baud" : "off");
    listLoop(loop);

    // Commands come from standard input and the control pipe, each a line.
    CommandSource sources[] = {{STDIN_FILENO, {}}, {controlFd, {}}};
    while (!g_stop) {
        pollfd pfds[2];
        for (int i = 0; i < 2; ++i)
            pfds[i] = pollfd{sources[i].fd, POLLIN, 0}; // a negative descriptor is left out
        // Both a timeout (0) and an interrupted wait (-1) lead back to the test of g_stop. The 200
        // ms limit matters when a signal arrives after that test but before poll() begins to wait:
        // the program then stops at the next round and not at the next input.
        if (::poll(pfds, 2, 200) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // poll() also reports a hang-up or an error, though only POLLIN was asked for, so any
            // event leads to the read that finds out.
            if (pfds[i].revents == 0)
                continue;
            char buf[256];
            const ssize_t n = ::read(sources[i].fd, buf, sizeof buf);
            // At end of file standard input would be reported ready on each round and the loop
            // would spin, so its descriptor is taken out. The control pipe stays in, and a read
            // that yields nothing is just skipped.
            if (n <= 0) {
                if (i == 0)
                    sources[i].fd = -1; // no console (started in the background): keep serving
                continue;
            }
            std::string& pending = sources[i].pending;
            // A read can end inside a line or hold several. If "cle" comes first and "ar",
            // newline, "list", newline after it, the first round runs nothing and the second runs
            // "clear" and then "list". Text after the last newline waits for the next read.
            pending.append(buf, static_cast<std::size_t>(n));
            for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
                handleCommand(loop, pending.substr(0, nl));
                pending.erase(0, nl + 1);
            }
        }
    }
    // The loop was given the log stream, so it is stopped before the stream is closed below.
    loop.stop();
    if (!linkPath.empty())
        ::unlink(linkPath.c_str());
    if (controlFd >= 0) {
        ::close(controlFd);
        ::unlink(controlPath.c_str());
    }
    // Closes only a log file opened above; standard error was not opened here and stays open.
    if (logStream && logStream != stderr)
        std::fclose(logStream);
    return 0;
}
