/*
 * Keeps the codes of each window beside separate marks for what the user changed, and turns the
 * marked windows into write requests. Values read from the device replace codes without setting a
 * mark, while a valid choice sets both. The free functions turn the edit's text into seconds, one
 * strictly for writing and one with a fallback of 0 for reading.
 */
#include "DisplayWindowSettings.h"

#include "SettingRequests.h"

#include "global/TypedNumber.h"

#include <cmath>
#include <limits>

namespace showwinitem {

void DisplayWindowSettings::Take(int window, WindowChoice read)
{
    if (Valid(window))
        m_windows[static_cast<std::size_t>(window)] = read;
}

void DisplayWindowSettings::ChooseDecimals(int window, int decimals)
{
    // A list with no selection passes -1; refusing it keeps the stored code and leaves the window
    // unmarked.
    if (!Valid(window) || decimals < 0 || decimals >= kDecimalsCodes)
        return;
    m_windows[static_cast<std::size_t>(window)].decimals = decimals;
    m_decimalsChanged[static_cast<std::size_t>(window)] = true;
}

void DisplayWindowSettings::ChooseSource(int window, int source)
{
    if (!Valid(window) || source < 0 || source >= kSources)
        return;
    m_windows[static_cast<std::size_t>(window)].source = source;
    m_sourceChanged[static_cast<std::size_t>(window)] = true;
}

void DisplayWindowSettings::ClearWindowChanges()
{
    m_decimalsChanged.fill(false);
    m_sourceChanged.fill(false);
}

WindowChoice DisplayWindowSettings::Window(int window) const
{
    return Valid(window) ? m_windows[static_cast<std::size_t>(window)] : WindowChoice{};
}

bool DisplayWindowSettings::AnyChange() const
{
    for (int w = 0; w < kWindows; ++w)
        if (m_decimalsChanged[static_cast<std::size_t>(w)] || m_sourceChanged[static_cast<std::size_t>(w)])
            return true;
    return m_timeChanged;
}

std::vector<QByteArray> DisplayWindowSettings::WindowRequests() const
{
    std::vector<QByteArray> out;
    for (int w = 0; w < kWindows; ++w) {
        const auto at = static_cast<std::size_t>(w);
        if (!m_decimalsChanged[at] && !m_sourceChanged[at])
            continue;
        // One request carries both codes, so changing only the decimals also sends the stored
        // source. A source of 9 read from the device, which the list cannot show, goes back as 9.
        out.push_back(tempcmd::DisplayWindowRequest(static_cast<BYTE>(w), static_cast<BYTE>(m_windows[at].source),
                                                    static_cast<BYTE>(m_windows[at].decimals)));
    }
    return out;
}

std::optional<std::int32_t> DisplayTimeOf(const QString& text)
{
    const std::optional<double> seconds =
        ReadTypedNumber<double>(text, {.lowest = kShortestDisplayTime, .highest = kLongestDisplayTime,
                                       .form = NumberForm::Plain});
    // The range check alone would let a fraction through: 4.5 lies within 4 to 60, but its floor
    // is 4, so it is refused.
    if (!seconds || std::floor(*seconds) != *seconds)
        return std::nullopt;
    return static_cast<std::int32_t>(*seconds);
}

std::int32_t ShownDisplayTime(const QString& text)
{
    const std::optional<double> shown =
        ReadTypedNumber<double>(text, {.lowest = std::numeric_limits<std::int32_t>::min(),
                                       .highest = std::numeric_limits<std::int32_t>::max(),
                                       .form = NumberForm::Plain});
    if (!shown || std::floor(*shown) != *shown)
        return 0;
    // The cast is exact, as a double holds every 32-bit integer.
    return static_cast<std::int32_t>(*shown);
}

} // namespace showwinitem
