/*
 * Keeps the modules' string tables in one process-wide list behind a mutex. Registering appends a
 * table and hands out the handle that later removes it; a look-up scans the list in order.
 */
#include "platform/ResourceStrings.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

struct Table {
    std::uint64_t handle;
    std::string module;
    std::unordered_map<std::uint32_t, QString> texts;
};

struct Chain {
    std::mutex mutex;
    std::uint64_t nextHandle = 1;
    std::vector<Table> tables; // in registration order
};

// Never destroyed: registrars of other libraries may unregister during the process's exit.
Chain& chain()
{
    static Chain* c = new Chain;
    return *c;
}

// The result points into the table, so callers copy the text before they release the chain's
// mutex.
const QString* Find(const Table& table, std::uint32_t id)
{
    const auto it = table.texts.find(id);
    return it == table.texts.end() ? nullptr : &it->second;
}

} // namespace

std::uint64_t RegisterStringTable(const char* module, std::initializer_list<ResourceString> rows)
{
    Table table{0, module ? module : "", {}};
    // The text is copied into a QString, so the table does not depend on the row's memory
    // afterwards.
    for (const ResourceString& row : rows)
        table.texts.try_emplace(row.id, QString::fromUtf16(row.text));
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    // Counts up from 1, so handle 0 or one already removed matches no table.
    table.handle = c.nextHandle++;
    c.tables.push_back(std::move(table));
    return c.tables.back().handle;
}

void UnregisterStringTable(std::uint64_t handle)
{
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    std::erase_if(c.tables, [handle](const Table& t) { return t.handle == handle; });
}

QString LoadResString(std::uint32_t id, const char* module)
{
    const std::string own = module ? module : "";
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    for (const Table& t : c.tables)
        if (t.module == own)
            if (const QString* text = Find(t, id))
                return *text;
    // If modules A and B both hold id 5 and A registered first, B still gets its own text above,
    // while a module without that id gets A's here.
    for (const Table& t : c.tables)
        if (const QString* text = Find(t, id))
            return *text;
    return QString();
}

} // namespace platform
