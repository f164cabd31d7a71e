// The LCD window settings page's entry: the display-time texts the user types and the window
// choices made in any order. A time is taken only from 4 to 60 and whole; an Apply writes each
// changed window once, in window order, with codes its lists hold.

#include "FuzzEntries.h"

#include "DisplayWindowSettings.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace showwinitem;

void FuzzShowWinItem(const std::uint8_t* data, std::size_t size)
{
    // The first byte is the length of the time text; the rest are (window, code) pairs.
    if (size == 0)
        return;
    const std::size_t split = 1 + std::min<std::size_t>(data[0], size - 1);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(split - 1));
    if (const std::optional<std::int32_t> seconds = DisplayTimeOf(text);
        seconds && (*seconds < kShortestDisplayTime || *seconds > kLongestDisplayTime))
        std::abort();
    (void)ShownDisplayTime(text);

    DisplayWindowSettings settings;
    for (std::size_t i = split; i + 1 < size; i += 2) {
        const int window = data[i] % 6 - 1; // -1 and 4 are no windows
        const int code = static_cast<std::int8_t>(data[i + 1]);
        if (data[i] & 0x80)
            settings.ChooseSource(window, code);
        else
            settings.ChooseDecimals(window, code);
    }
    int lastWindow = -1;
    for (const QByteArray& request : settings.WindowRequests()) {
        if (request.size() != 3)
            std::abort();
        const int window = static_cast<std::uint8_t>(request[0]);
        if (window <= lastWindow || window >= kWindows || static_cast<std::uint8_t>(request[1]) >= kSources ||
            static_cast<std::uint8_t>(request[2]) >= kDecimalsCodes)
            std::abort();
        lastWindow = window;
    }
}

} // namespace

TALVIK_FUZZ_ENTRY('W', FuzzShowWinItem);
