/*
 * Turns accepted identity texts into the data bytes of the HART write commands. These functions do
 * not report bad input, so CheckApply has to have passed the texts first. Each result has a fixed
 * length, whatever the length of its text.
 */
#include "IdentityRequests.h"

#include "global/HexText.h"
#include "global/PackedAscii.h"

#include <cstdio>

namespace identityreq {
namespace {

// Packs the text's first 4/3 * bytes characters into bytes Packed-ASCII bytes.
QByteArray Packed(const QString& text, int bytes)
{
    // Packed-ASCII stores four characters in three bytes: 6 bytes take 8 characters, 12 take 16
    // and 24 take 32. Longer text is cut here.
    const QByteArray latin = text.left(bytes * 4 / 3).toLatin1();
    QByteArray out(bytes, '\0');
    WriteBuffer(reinterpret_cast<BYTE*>(out.data()), latin.constData(), static_cast<BYTE>(bytes));
    return out;
}

// "%d" as the date edits are read: the leading number, 0 when none.
int LeadingNumber(const QString& text)
{
    int value = 0;
    return std::sscanf(text.toLatin1().constData(), "%d", &value) == 1 ? value : 0;
}

} // namespace

QByteArray PollingAddress(int address)
{
    return QByteArray(1, static_cast<char>(address));
}

QByteArray Message(const QString& message)
{
    return Packed(message, kMessageBytes);
}

QByteArray TagDescriptorDate(const IdentityFields& fields)
{
    QByteArray out = Packed(fields.tag, 6) + Packed(fields.descriptor, 12);
    out.append(static_cast<char>(LeadingNumber(fields.day)));
    out.append(static_cast<char>(LeadingNumber(fields.month)));
    // One byte counted from 1900: 2024 is sent as 124. Years outside 1900 to 2155 would wrap.
    out.append(static_cast<char>(LeadingNumber(fields.year) - 1900));
    return out;
}

QByteArray FinalAssembly(const QString& sixHexDigits)
{
    QByteArray out;
    String2Hex(sixHexDigits, out);
    // Fixes the field at three bytes whatever the conversion produced.
    out.resize(kAssemblyBytes, '\0');
    return out;
}

QByteArray LongTag(const QString& longTag)
{
    // Cut after upper-casing, which can lengthen a text; the padding count below therefore never
    // goes negative.
    QByteArray out = longTag.trimmed().toUpper().toLatin1().left(kLongTagBytes);
    out.append(QByteArray(kLongTagBytes - out.size(), '\0'));
    return out;
}

} // namespace identityreq
