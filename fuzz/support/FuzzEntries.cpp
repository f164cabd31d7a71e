// The dispatch of a family's fuzz target: the first byte picks the entry, the rest is its input.

#include "FuzzEntries.h"

#include <array>
#include <cstdlib>

namespace fuzzentries {
namespace {

std::array<Entry, 256>& Entries()
{
    static std::array<Entry, 256> entries{};
    return entries;
}

} // namespace

Registrar::Registrar(char tag, Entry entry)
{
    Entry& slot = Entries()[static_cast<unsigned char>(tag)];
    if (slot != nullptr || entry == nullptr)
        std::abort();
    slot = entry;
}

} // namespace fuzzentries

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (const fuzzentries::Entry entry = fuzzentries::Entries()[data[0]])
        entry(data + 1, size - 1);
    return 0;
}
