#pragma once

// Request data of the identity page's write commands, built from the accepted texts.

#include "IdentityFields.h"

#include <QByteArray>

namespace identityreq {

inline constexpr int kMessageBytes = 24;       // command 17
inline constexpr int kTagDescDateBytes = 21;   // command 18
inline constexpr int kAssemblyBytes = 3;       // command 19
inline constexpr int kLongTagBytes = 32;       // command 22

QByteArray PollingAddress(int address);        // command 6
QByteArray Message(const QString& message);    // command 17: 32 characters Packed-ASCII
// Command 18: tag (8 characters) and descriptor (16) Packed-ASCII, then day, month, year - 1900.
QByteArray TagDescriptorDate(const IdentityFields& fields);
QByteArray FinalAssembly(const QString& sixHexDigits); // command 19, most significant byte first
// Command 22: the trimmed, upper-cased long tag in ISO 8859-1, every one of its up to 32 bytes
// kept (no terminator inside the field), zero-padded.
QByteArray LongTag(const QString& longTag);

} // namespace identityreq
