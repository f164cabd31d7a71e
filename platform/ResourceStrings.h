#pragma once

// The resource chain: every library registers its English string table by id when it loads,
// and the text look-up falls back to these tables when the language file has no text.

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace platform {

struct ResourceString {
    std::uint32_t id;
    const char16_t* text;
};

// Adds a library's table to the chain. Later registrations do not replace an id that an earlier
// library already holds, as the first module in the chain wins. Thread-safe.
void RegisterStringTable(const char* module, std::initializer_list<ResourceString> rows);

// Looks an id up in the chain; returns a null QString when no table holds it.
QString LoadResString(std::uint32_t id);

// Registers a table from a static initialiser of the library that owns it.
struct StringTableRegistrar {
    StringTableRegistrar(const char* module, std::initializer_list<ResourceString> rows)
    {
        RegisterStringTable(module, rows);
    }
};

} // namespace platform
