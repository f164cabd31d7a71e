#include "platform/ResourceStrings.h"

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Chain {
    std::mutex mutex;
    std::unordered_map<std::uint32_t, QString> texts;
};

Chain& chain()
{
    static Chain c;
    return c;
}

} // namespace

void RegisterStringTable(const char* /*module*/, std::initializer_list<ResourceString> rows)
{
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    for (const ResourceString& row : rows)
        c.texts.try_emplace(row.id, QString::fromUtf16(row.text));
}

QString LoadResString(std::uint32_t id)
{
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    auto it = c.texts.find(id);
    return it == c.texts.end() ? QString() : it->second;
}

} // namespace platform
