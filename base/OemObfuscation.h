#pragma once

// The reversible scrambling of OEMConf.ini. It is obfuscation only: it keeps casual readers from
// editing names by hand and gives no secrecy or integrity (anyone with this code reads and
// writes the file). Never put a secret in it.
//
// Each character's low byte is combined by exclusive-or with the high byte of a 16-bit running
// state, which then advances by a multiply-and-add of the scrambled byte; each scrambled byte is
// written as two capitals, value / 26 and value % 26.

#include <QString>

#include <cstdint>

namespace oem_obfuscation {

// The only place these values live; files written with other values cannot be read back.
constexpr std::uint16_t kStartState = 0x4E2D;
constexpr std::uint16_t kMultiplier = 0x6B43;
constexpr std::uint16_t kAddend = 0x2F19;

} // namespace oem_obfuscation

// Twice as long as text, capitals "A" to "Z" only. Only the low byte (Latin-1) of each character
// survives.
QString ObfuscateOemText(const QString& text);

// Undoes ObfuscateOemText; stops at the first pair that is not two capitals naming a byte.
QString DeobfuscateOemText(const QString& scrambled);
