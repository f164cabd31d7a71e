#pragma once

// One fuzz target for a family of pages, made of entries that each page adds in a file of its
// own: the input's first byte is the tag of the entry that gets the rest. A page's entry file
// registers itself,
//
//     static void FuzzSensorPage(const std::uint8_t* data, std::size_t size) { ... }
//     TALVIK_FUZZ_ENTRY('S', FuzzSensorPage);
//
// and its seeds begin with its tag, so adding a page never moves another page's inputs. An entry
// aborts (std::abort, or a sanitizer report) when what it checks does not hold.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzzentries {

// Ends the run as a finding when what an entry checks does not hold.
inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The float of four bytes, most significant first, as a device sends it.
inline float FloatAt(const std::uint8_t* p)
{
    return std::bit_cast<float>(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]);
}

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Registrar {
    // Aborts when the tag is taken already: two pages may not share one.
    Registrar(char tag, Entry entry);
};

} // namespace fuzzentries

#define TALVIK_FUZZ_ENTRY_NAME2(line) fuzzEntryRegistrar##line
#define TALVIK_FUZZ_ENTRY_NAME(line) TALVIK_FUZZ_ENTRY_NAME2(line)
#define TALVIK_FUZZ_ENTRY(tag, entry) \
    static const fuzzentries::Registrar TALVIK_FUZZ_ENTRY_NAME(__LINE__)((tag), (entry))
