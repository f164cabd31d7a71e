#include "global/HexText.h"

#include <algorithm>

namespace {

// A character above 0xFF is never a digit, so it must not be narrowed into one (U+0141 would
// otherwise read as 'A').
char NarrowOrInvalid(QChar ch)
{
    return ch.unicode() <= 0xFF ? static_cast<char>(ch.unicode()) : '\0';
}

constexpr int kMaxHexBytes = 255;

} // namespace

char ConvertHexChar(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<char>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<char>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<char>(c - 'a' + 10);
    return static_cast<char>(-1);
}

char ConvertDecChar(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<char>(c - '0');
    return static_cast<char>(-1);
}

int String2Hex(const QString& text, QByteArray& out)
{
    out.resize(std::min<qsizetype>(text.size() / 2, kMaxHexBytes));
    int count = 0;
    qsizetype i = 0;
    while (i < text.size() && count < kMaxHexBytes) {
        if (text[i] == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        if (i + 1 >= text.size())
            break;
        const char high = ConvertHexChar(NarrowOrInvalid(text[i]));
        const char low = ConvertHexChar(NarrowOrInvalid(text[i + 1]));
        if (high < 0 || low < 0)
            break;
        out[count++] = static_cast<char>(high * 16 + low);
        i += 2;
    }
    out.resize(count);
    return count;
}

int String2Dec(const QString& text, QByteArray& out)
{
    out.resize(text.size());
    int n = 0;
    for (qsizetype i = 0; i < text.size() && text[i] != QLatin1Char(' '); ++i)
        out[n++] = ConvertDecChar(NarrowOrInvalid(text[i]));
    if (n >= 2 && n <= 4) {
        // A non-digit counts as -1 here, as the byte it was converted to reads as a signed char.
        int value = 0;
        for (int i = 0; i < n; ++i)
            value = value * 10 + static_cast<signed char>(out[i]);
        out[0] = static_cast<char>(static_cast<unsigned>(value) & 0xFFu);
    }
    out.resize(n);
    return n;
}

void GetSendData(const BYTE* bytes, BYTE count, QByteArray& out)
{
    if (!bytes) {
        out.clear();
        return;
    }
    out = QByteArray(reinterpret_cast<const char*>(bytes), count);
}
