/*
 * Keeps one table of handlers per profile name and finds a command by walking from a profile
 * through its bases. Registration writes the tables and lookup reads them, possibly from different
 * threads, so each method holds the one mutex for its whole body.
 */
#include "sim/CommandRegistry.h"

#include <stdexcept>
#include <string>

namespace hartsim {

void CommandRegistry::defineProfile(const std::string& profile, const std::string& base)
{
    std::lock_guard lock(mutex_);
    // Commands already added stay; only the base changes. A profile named as its own base, as
    // "universal" is with the default argument, gets an empty base, which ends the walk in find().
    profiles_[profile].base = profile == base ? std::string() : base;
}

void CommandRegistry::add(const std::string& profile, std::uint16_t command, CommandHandler handler,
                          bool broadcast)
{
    std::lock_guard lock(mutex_);
    auto [it, inserted] = profiles_.try_emplace(profile);
    // A profile first seen here gets the same base that defineProfile() gives by default.
    if (inserted && profile != "universal")
        it->second.base = "universal";
    if (refuseDuplicates_ && it->second.commands.count(command))
        throw std::logic_error("hartsim: profile '" + profile + "' declares command " + std::to_string(command)
                               + " twice");
    it->second.commands[command] = Entry{std::move(handler), broadcast};
}

void CommandRegistry::setRefuseDuplicates(bool refuse)
{
    std::lock_guard lock(mutex_);
    refuseDuplicates_ = refuse;
}

void CommandRegistry::remove(const std::string& profile, std::uint16_t command)
{
    std::lock_guard lock(mutex_);
    auto it = profiles_.find(profile);
    if (it != profiles_.end())
        it->second.commands.erase(command);
}

// The entry is returned by value, so the caller can run the handler after the lock is released,
// even if the command is replaced or removed meanwhile.
std::optional<CommandRegistry::Entry> CommandRegistry::find(const std::string& profile,
                                                            std::uint16_t command) const
{
    std::lock_guard lock(mutex_);
    std::string name = profile;
    // The depth bound stops a cycle of bases made by mistake.
    for (int depth = 0; depth < 32 && !name.empty(); ++depth) {
        auto it = profiles_.find(name);
        if (it == profiles_.end())
            break;
        auto cmd = it->second.commands.find(command);
        if (cmd != it->second.commands.end())
            return cmd->second;
        name = it->second.base;
    }
    // A chain that stops at an undefined base, or uses up the depth bound, also comes here: a
    // profile based on an undefined "x" still gets the universal handlers.
    if (profile != "universal" && name != "universal") {
        // An unknown profile still answers the universal commands.
        auto it = profiles_.find("universal");
        if (it != profiles_.end()) {
            auto cmd = it->second.commands.find(command);
            if (cmd != it->second.commands.end())
                return cmd->second;
        }
    }
    return std::nullopt;
}

bool CommandRegistry::hasProfile(const std::string& profile) const
{
    std::lock_guard lock(mutex_);
    return profiles_.count(profile) != 0;
}

std::vector<std::string> CommandRegistry::profiles() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, p] : profiles_)
        names.push_back(name);
    return names;
}

} // namespace hartsim
