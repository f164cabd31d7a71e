#pragma once

// Parsers for raw command data typed by the user: hex byte pairs and short decimal numbers.
// They keep the results that the command dialog and the pages are written against (a partial
// parse keeps the bytes before the stop); callers that need the whole text check it first.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

// Value 0 to 15 of a hex digit (0-9, A-F, a-f); -1 (0xFF) for any other character.
char ConvertHexChar(char c);

// Value 0 to 9 of a decimal digit; -1 (0xFF) for any other character.
char ConvertDecChar(char c);

// Reads hex digit pairs into `out` and returns their number. A space is skipped where a pair would
// begin; parsing stops at a last single digit or at a pair that is not two hex digits. At most 255
// bytes are produced (the largest HART data field). `out` is sized to the bytes stored.
int String2Hex(const QString& text, QByteArray& out);

// Converts the characters before the first space, one byte each (the digit's value, 0xFF for a
// non-digit). With 2, 3 or 4 characters the first byte becomes the number they spell, kept to
// eight bits ("300" gives 44, 0, 0). Returns the number of characters converted; `out` is sized
// to it.
int String2Dec(const QString& text, QByteArray& out);

// Copies `count` bytes into `out`.
void GetSendData(const BYTE* bytes, BYTE count, QByteArray& out);
