// An arbitrary OEMConf/DevStatusCfg.cfg, handed over as the file's bytes: the packed container,
// the hardened XML parser and the walk that keeps the captions; then the More Status tree for the
// type codes the file itself names and for one it cannot name.

#include "app/DevStatusDescription.h"
#include "fuzz/support/PackedInput.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

namespace {

// What the pane relies on: at most eight bits a byte, and no entry beyond the status bytes.
void checkTree(const DevStatusDescription& description, WORD typeCode)
{
    const QList<DevStatusDescription::TreeByte> tree = description.BuildTree(typeCode);
    if (!description.IsLoaded() && !tree.isEmpty())
        std::abort();
    for (const DevStatusDescription::TreeByte& byte : tree) {
        if (byte.bits.size() > DevStatusDescription::kBitsPerByte)
            std::abort();
        if (byte.statusIndex < -1 || byte.statusIndex >= DevStatusDescription::kMaxStatusBytes)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The parser reports every malformed document on standard output; libFuzzer talks on stderr.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (fuzzsupport::IsCostlyToUnpack(data, size, DevStatusDescription::kMaxUnpackedSize))
        return 0;
    DevStatusDescription description;
    description.LoadPacked(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    // The type code of the shipped description's first entry, the smallest and the largest.
    for (WORD typeCode : {WORD{0xE0B3}, WORD{0}, WORD{0xFFFF}})
        checkTree(description, typeCode);
    // Two bytes of the input as a type code, so that the file's own entries are reached too.
    if (size >= 2)
        checkTree(description, static_cast<WORD>(data[0] << 8 | data[1]));
    return 0;
}
