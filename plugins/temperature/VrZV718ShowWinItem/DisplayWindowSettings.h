#pragma once

// What the LCD window settings page holds of the display, as pure logic: each of the four
// windows' source and decimals codes as read or chosen, which of them the user changed, whether
// the display time changed, and the requests an Apply sends. Codes are positions in the page's
// lists (sources 0 PV ... 7 nothing, decimals 0 whole number ... 3 three places).

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace showwinitem {

inline constexpr int kWindows = 4;
inline constexpr int kSources = 8;
inline constexpr int kDecimalsCodes = 4;
inline constexpr std::int32_t kShortestDisplayTime = 4;
inline constexpr std::int32_t kLongestDisplayTime = 60;

struct WindowChoice {
    int decimals = 0;
    int source = 0;
    bool operator==(const WindowChoice&) const = default;
};

class DisplayWindowSettings {
public:
    // What the device reported for a window; no change of the user's.
    void Take(int window, WindowChoice read);
    void ChooseDecimals(int window, int decimals);
    void ChooseSource(int window, int source);
    void TimeEdited() { m_timeChanged = true; }
    // The windows' changes are forgotten (the lists start again); the display time's stays.
    void ClearWindowChanges();

    WindowChoice Window(int window) const;
    bool AnyChange() const;

    // Command 230 for each window the user changed, in window order.
    std::vector<QByteArray> WindowRequests() const;

private:
    static bool Valid(int window) { return window >= 0 && window < kWindows; }

    std::array<WindowChoice, kWindows> m_windows{};
    std::array<bool, kWindows> m_decimalsChanged{};
    std::array<bool, kWindows> m_sourceChanged{};
    bool m_timeChanged = false;
};

// The display time the edit holds, in seconds: a whole number from 4 to 60; nothing otherwise
// (an empty edit included).
std::optional<std::int32_t> DisplayTimeOf(const QString& text);

// The number the edit shows, as command 227 carries it: 0 when the edit holds no whole number of
// the 32-bit range.
std::int32_t ShownDisplayTime(const QString& text);

} // namespace showwinitem
