/*
 * Saves, restores and clears settings by key prefix alone, without knowing what the values mean.
 * The handler picks the operation from the first request byte, and whole entries are then copied
 * between their own key and a "factory." key in the same Device::extra. Saving and restoring both
 * erase the target entries before inserting, because insert leaves an existing key unchanged. The
 * prefixes must not match keys that begin with "factory.", or a restore would erase the saved
 * copies before reading them.
 */
#include "sim/profiles/FactorySettingCommand.h"

#include "sim/HartConstants.h"
#include "sim/ProductTypeCommand.h"

#include <iterator>
#include <map>

namespace hartsim {

namespace {

constexpr std::uint8_t kProductTypeQuery = 0xF9;
constexpr std::uint8_t kRestoreDefaults = 8;
constexpr std::uint8_t kRestoreFactory = 24;
constexpr std::uint8_t kReturnFromHotBackup = 39;
constexpr std::uint8_t kSaveFactory = 40;
const std::string kFactoryPrefix = "factory.";

// A key shorter than the prefix compares unequal, so "sen" does not match "sensor".
bool startsWith(const std::string& key, const std::string& prefix)
{
    return key.compare(0, prefix.size(), prefix) == 0;
}

bool isSetting(const std::string& key, const std::vector<std::string>& prefixes)
{
    for (const std::string& p : prefixes)
        if (startsWith(key, p))
            return true;
    return false;
}

// Erases every entry that passes the test.
template <class Test>
void eraseWhere(Device& d, Test test)
{
    // erase returns the iterator after the removed entry; the erased one can no longer be
    // advanced.
    for (auto it = d.extra.begin(); it != d.extra.end();)
        it = test(it->first) ? d.extra.erase(it) : std::next(it);
}

void save(Device& d, const std::vector<std::string>& prefixes)
{
    eraseWhere(d, [](const std::string& key) { return startsWith(key, kFactoryPrefix); });
    // The copies are gathered apart so that the loop does not add to the container it walks.
    std::map<std::string, Bytes> saved;
    for (const auto& [key, value] : d.extra)
        if (isSetting(key, prefixes))
            saved[kFactoryPrefix + key] = value;
    d.extra.insert(saved.begin(), saved.end());
}

void restore(Device& d, const std::vector<std::string>& prefixes, bool factory)
{
    eraseWhere(d, [&prefixes](const std::string& key) { return isSetting(key, prefixes); });
    // With the entries gone, reads return the defaults. The "factory." copies stay, so sub-code 24
    // still works after 8.
    if (!factory)
        return;
    std::map<std::string, Bytes> restored;
    for (const auto& [key, value] : d.extra)
        if (startsWith(key, kFactoryPrefix))
            restored[key.substr(kFactoryPrefix.size())] = value;
    d.extra.insert(restored.begin(), restored.end());
}

Reply factoryOperation(Device& d, const Request& q, const std::vector<std::string>& prefixes)
{
    if (q.data.empty())
        return Reply::error(rc::kTooFewDataBytes);
    const std::uint8_t sub = q.data[0];
    if (sub == kProductTypeQuery)
        return readProductType(d, q);
    if (sub == kReturnFromHotBackup)
        return Reply::ok({sub});
    // This test precedes the write-protection test, so an unknown sub-code gets code 2 even on a
    // write-protected device.
    if (sub != kRestoreDefaults && sub != kRestoreFactory && sub != kSaveFactory)
        return Reply::error(rc::kInvalidSelection);
    if (d.writeProtected)
        return Reply::error(rc::kWriteProtected);
    if (sub == kSaveFactory)
        save(d, prefixes);
    else
        restore(d, prefixes, sub == kRestoreFactory);
    d.markConfigChanged();
    return Reply::ok({sub});
}

} // namespace

void addFactorySettingCommand(CommandRegistry& registry, const std::string& profile,
                              std::vector<std::string> settingPrefixes)
{
    registry.add(profile, 188, [prefixes = std::move(settingPrefixes)](Device& d, const Request& q) {
        return factoryOperation(d, q, prefixes);
    });
}

} // namespace hartsim
