// The temperature calibration page's entry: the answers of the devices it calibrates. A sample
// (183) is taken only from exactly four bytes; a stored point (142) only from exactly ten bytes
// with a point count the page can hold (2 to 10), and written back (143) it gives the same bytes.

#include "FuzzEntries.h"

#include "CalibrateTRules.h"

#include <cstdlib>
#include <cstring>

namespace {

using namespace calibratet;

void FuzzCalibrateT(const std::uint8_t* data, std::size_t size)
{
    const int length = static_cast<int>(size);
    if (Sample(data, length).has_value() != (size == 4))
        std::abort();
    const std::optional<StoredPoint> stored = ReadStoredPoint(data, length);
    if (!stored)
        return;
    if (size != 10 || stored->pointCount < calibratepress::kMinPoints || stored->pointCount > calibratepress::kMaxPoints)
        std::abort();
    const QByteArray request = PointRequest(stored->pointCount, 0, stored->standard, stored->measured);
    if (request.size() != 10 || static_cast<std::uint8_t>(request[0]) != data[0]
        || std::memcmp(request.constData() + 2, data + 2, 8) != 0)
        std::abort();
}

} // namespace

TALVIK_FUZZ_ENTRY('K', FuzzCalibrateT);
