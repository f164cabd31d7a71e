// An arbitrary file where an address's history file belongs: the store opens it, writes a sample
// and reads a range; none of it may crash, and a read never hands out more than it was asked for.
// The first bytes pick the range; the rest is the file.

#include "fuzz/support/ScratchFolder.h"
#include "trendview/HistoryStore.h"

#include <QString>

#include <array>
#include <cstdlib>

namespace {

std::filesystem::path g_folder;
constexpr unsigned kAddress = 0; // file "0.dat"
constexpr int kCapacity = 16;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = fuzzsupport::ScratchFolder() / "data";
    std::filesystem::create_directories(g_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Journals a failed run left behind would make the next input's outcome depend on this one.
    fuzzsupport::ClearFolder(g_folder);
    const ChartTime from = ChartTime(std::int8_t(data[0])) * 1000;
    const ChartTime to = from + ChartTime(data[1]) * 100;
    fuzzsupport::WriteFile(g_folder / "0.dat", data + 2, size - 2);

    HistoryStore store(QString::fromStdString(g_folder.string()));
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
