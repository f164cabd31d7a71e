#pragma once

// The resource chain: every library registers its English string table by id when it loads, and
// the text look-up falls back to these tables when the language file has no text. Several modules
// may give one id different texts (each plug-in its own): a look-up made for a module finds that
// module's own table first, then the tables of the chain in the order they were registered. A
// module's tables leave the chain when it unloads (its registrars are destroyed).

#include "platform/ModuleName.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace platform {

struct ResourceString {
    std::uint32_t id;
    const char16_t* text;
};

// Adds a table of the module to the chain and returns a handle that removes it again. An id
// repeated within one table keeps its first text. Thread-safe.
std::uint64_t RegisterStringTable(const char* module, std::initializer_list<ResourceString> rows);
void UnregisterStringTable(std::uint64_t handle);

// The text of the id for code of that module: its own tables first, then the chain (the earliest
// registered table holding the id). A null QString when no table holds it.
QString LoadResString(std::uint32_t id, const char* module = TALVIK_THIS_MODULE);

// Registers a table from a static initialiser of the library that owns it, and removes it when
// the library unloads.
class StringTableRegistrar {
public:
    StringTableRegistrar(const char* module, std::initializer_list<ResourceString> rows)
        : handle_(RegisterStringTable(module, rows))
    {
    }
    ~StringTableRegistrar() { UnregisterStringTable(handle_); }
    StringTableRegistrar(const StringTableRegistrar&) = delete;
    StringTableRegistrar& operator=(const StringTableRegistrar&) = delete;

private:
    std::uint64_t handle_;
};

} // namespace platform
