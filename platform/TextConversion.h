#pragma once

// Conversions between the program's QString texts and the encodings at its edges: fixed wide
// (UTF-16) buffers that cross library boundaries, ISO 8859-1 for device-bound 8-bit text, and
// UTF-8 for files.

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace platform {

// The text of a wide buffer up to its first NUL, reading at most capacity characters (a buffer
// that is full to the end without a NUL gives all of it).
QString FromUtf16(const char16_t* buffer, std::size_t capacity);

// Copies text into a wide buffer of capacity characters, cut to capacity - 1 and always
// NUL-terminated; returns the number of characters copied (without the NUL). A cut never splits
// a surrogate pair. Nothing is written when capacity is 0.
std::size_t ToUtf16(const QString& text, char16_t* buffer, std::size_t capacity);

// ISO 8859-1 bytes of the text; a character outside it becomes '?'.
QByteArray ToLatin1(const QString& text);

// The text of ISO 8859-1 bytes up to the first NUL, reading at most size bytes.
QString FromLatin1(const char* bytes, std::size_t size);

QByteArray ToUtf8(const QString& text);

// Invalid sequences become U+FFFD.
QString FromUtf8(const QByteArray& bytes);

} // namespace platform
