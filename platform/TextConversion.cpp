/*
 * Bounds each conversion from or to a raw buffer by the given size, and leaves the encoding work
 * to QString. Null pointers give an empty text, or 0 copied characters.
 */
#include "platform/TextConversion.h"

#include <algorithm>
#include <cstring>

namespace platform {

QString FromUtf16(const char16_t* buffer, std::size_t capacity)
{
    if (!buffer)
        return QString();
    const char16_t* end = std::find(buffer, buffer + capacity, u'\0');
    // The length is passed explicitly because a full buffer has no NUL to stop at.
    return QString::fromUtf16(buffer, static_cast<qsizetype>(end - buffer));
}

std::size_t ToUtf16(const QString& text, char16_t* buffer, std::size_t capacity)
{
    if (!buffer || capacity == 0)
        return 0;
    // Leaves one place for the NUL: "abcd" into capacity 4 gives count 3. If the third unit is a
    // high surrogate, count drops to 2.
    std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(text.size()), capacity - 1);
    if (count > 0 && count < static_cast<std::size_t>(text.size())
        && text.at(static_cast<qsizetype>(count - 1)).isHighSurrogate())
        --count;
    std::memcpy(buffer, text.utf16(), count * sizeof(char16_t));
    buffer[count] = u'\0';
    return count;
}

QByteArray ToLatin1(const QString& text)
{
    return text.toLatin1();
}

QString FromLatin1(const char* bytes, std::size_t size)
{
    if (!bytes)
        return QString();
    const char* end = std::find(bytes, bytes + size, '\0');
    return QString::fromLatin1(bytes, static_cast<qsizetype>(end - bytes));
}

QByteArray ToUtf8(const QString& text)
{
    return text.toUtf8();
}

QString FromUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace platform
