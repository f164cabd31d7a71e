// An arbitrary batch configuration file: read it, check its lists, write what was accepted and
// read that again. Whatever the reader accepted must come back unchanged.

#include "app/MsdFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    msd::ReadResult read = msd::Read(content);
    msd::CheckRx4491Lists(read);
    for (const msd::Item& item : read.items) {
        if (!msd::CanCarry(item.value))
            std::abort();
    }
    const msd::ReadResult again = msd::Read(msd::Write(read.header, read.items));
    if (!again.errors.empty() || again.items != read.items)
        std::abort();
    if (again.header.typeCode != read.header.typeCode || again.header.deviceRevision != read.header.deviceRevision)
        std::abort();
    return 0;
}
