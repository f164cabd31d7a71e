#pragma once

#include "sim/Device.h"
#include "sim/Frame.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace hartsim {

// What a handler sees of the request. For expanded commands (31) `command` is the 16-bit number
// and `data` starts after it.
struct Request {
    std::uint16_t command = 0;
    std::span<const std::uint8_t> data;
    bool broadcast = false;
    bool longFrame = true;
};

// A handler's answer: the response code and the data after the two status bytes. `silent`
// sends nothing at all (command 11 to a device whose tag does not match, for example).
struct Reply {
    std::uint8_t code = 0;
    Bytes data;
    bool silent = false;

    static Reply ok(Bytes data = {}) { return Reply{0, std::move(data), false}; }
    static Reply error(std::uint8_t code) { return Reply{code, {}, false}; }
    static Reply none() { return Reply{0, {}, true}; }
};

using CommandHandler = std::function<Reply(Device&, const Request&)>;

// The one place where a command's answer and state change are declared, per device profile.
//
// A profile is a name (a device's `profile` field) with its own table of command handlers and a
// base profile it falls back to; every profile ends in "universal", which holds the universal
// commands. To give a device family its commands:
//
//     void registerMyFamily(CommandRegistry& r)            // in sim/profiles/MyFamily.cpp
//     {
//         r.defineProfile("my-family");                     // base: "universal"
//         r.add("my-family", 130, [](Device& d, const Request& q) {
//             if (q.data.size() < 1) return Reply::error(rc::kTooFewDataBytes);
//             d.extra["130"] = Bytes(q.data.begin(), q.data.end()); // state kept per device
//             return Reply::ok(d.extra["130"]);
//         });
//     }
//
// and call it from registerBuiltinProfiles() (BuiltinProfiles.cpp) so every loop knows it.
// Tests may add or replace handlers at run time through Loop::registry(). A handler runs on the
// loop's thread with the device locked; it must not call back into the Loop. Commands above 255
// are reached through command 31 and need no special handling. A handler added to a profile
// replaces the one its base would give. Commands are not answered to the broadcast address
// unless added with `broadcast` set.
class CommandRegistry {
public:
    struct Entry {
        CommandHandler handler;
        bool broadcast = false;
    };

    void defineProfile(const std::string& profile, const std::string& base = "universal");
    void add(const std::string& profile, std::uint16_t command, CommandHandler handler,
             bool broadcast = false);
    void remove(const std::string& profile, std::uint16_t command);
    // While set, adding a command a profile already holds throws std::logic_error: the built-in
    // families are declared in several files, and two answers to one command of one profile would
    // otherwise leave whichever came last.
    void setRefuseDuplicates(bool refuse);

    // The handler the profile (or its nearest base) gives for `command`.
    std::optional<Entry> find(const std::string& profile, std::uint16_t command) const;
    bool hasProfile(const std::string& profile) const;
    std::vector<std::string> profiles() const;

private:
    struct Profile {
        std::string base;
        std::map<std::uint16_t, Entry> commands;
    };

    mutable std::mutex mutex_;
    std::map<std::string, Profile> profiles_;
    bool refuseDuplicates_ = false;
};

} // namespace hartsim
