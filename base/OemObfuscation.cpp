/*
 * Turns text into pairs of capitals and back, with a running state that both directions advance by
 * the scrambled byte, so they stay in step.
 */
#include "base/OemObfuscation.h"

namespace {

using namespace oem_obfuscation;

std::uint16_t advance(std::uint16_t state, unsigned scrambledByte)
{
    return std::uint16_t((scrambledByte + state) * unsigned(kMultiplier) + kAddend);
}

} // namespace

QString ObfuscateOemText(const QString& text)
{
    QString out;
    out.reserve(text.size() * 2);
    std::uint16_t state = kStartState;
    for (const QChar ch : text) {
        // With the start state 0x4E2D, a first "A" gives 0x41 ^ 0x4E = 15, written "AP".
        const unsigned b = (ch.unicode() & 0xFFu) ^ (state >> 8);
        state = advance(state, b);
        out += QChar(u'A' + b / 26);
        out += QChar(u'A' + b % 26);
    }
    return out;
}

QString DeobfuscateOemText(const QString& scrambled)
{
    QString out;
    out.reserve(scrambled.size() / 2);
    std::uint16_t state = kStartState;
    for (qsizetype i = 0; i + 1 < scrambled.size(); i += 2) {
        const int high = scrambled[i].unicode() - u'A';
        const int low = scrambled[i + 1].unicode() - u'A';
        // "JV" (9 * 26 + 21 = 255) is the highest pair accepted.
        if (high < 0 || high > 25 || low < 0 || low > 25 || high * 26 + low > 0xFF)
            break;
        const unsigned b = unsigned(high * 26 + low);
        out += QChar(char16_t((b ^ (state >> 8)) & 0xFFu));
        state = advance(state, b);
    }
    return out;
}
