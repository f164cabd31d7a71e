// An arbitrary history file, opened from its bytes as an in-memory database: the store writes a
// sample and reads a range; none of it may crash, and a read never hands out more than it was
// asked for. The first bytes pick the range; the rest is the file.

#include "trendview/HistoryStore.h"

#include <QByteArray>

#include <array>
#include <cstdlib>

namespace {

constexpr unsigned kAddress = 0;
constexpr int kCapacity = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const ChartTime from = ChartTime(std::int8_t(data[0])) * 1000;
    const ChartTime to = from + ChartTime(data[1]) * 100;

    // A folder that is never made: nothing of this store may reach the disk. One store for every
    // input, as the chart keeps one: each input replaces what was open, and making a store per
    // input would spend most of the time starting and stopping its writer thread.
    static HistoryStore store(QStringLiteral("/nonexistent/talvik-fuzz"));
    if (!store.OpenBytes(kAddress, QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2))))
        return 0;
    store.StoreSample(kAddress, from + 1, 1.5, 0xC0);
    std::array<ChartPoint, kCapacity + 1> points{};
    const ChartPoint guard{-7, -7.0, 0x7777};
    points[kCapacity] = guard;
    const int count = store.ReadRange(kAddress, from, to, points.data(), kCapacity);
    const ChartPoint& after = points[kCapacity];
    if (count < 0 || count > kCapacity || after.time != guard.time || after.quality != guard.quality)
        std::abort();
    store.CloseAll();
    return 0;
}
