#pragma once

// The checks of the raw command dialog's three input texts. The global parsers keep whatever they
// could read of a text ("12 3G" reads as 12, "300" as 44, "01 0G" as one byte), so each text is
// checked whole here first: a request is only built from texts that parse completely and in range.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

struct RawCommandRequest {
    BYTE command = 0;
    BYTE address = 0;
    QByteArray data; // the bytes to send; empty: none
};

// The longest data a request may carry (the frame's byte count is eight bits).
inline constexpr int kRawCommandMaxData = 255;
// The highest polling address the link serves.
inline constexpr int kRawCommandMaxAddress = 63;

// Checks the polling, command and data texts in the dialog's order and fills out. Returns 0 when
// they are good, else the text id (ToolsetTexts.h) of the first fault found.
int CheckRawCommandInput(const QString& polling, const QString& command, const QString& data,
                         RawCommandRequest& out);

// Reads the data text as hexadecimal byte pairs, with any blanks or line breaks before a pair.
// Returns 0 and the bytes, or the text id of the fault (a character that is no hex digit, a digit
// left without its pair, more than kRawCommandMaxData bytes).
int ParseRawCommandData(const QString& text, QByteArray& out);

// Each byte as two upper-case hexadecimal digits followed by one space: "00 40 ".
QString FormatRawCommandBytes(const BYTE* bytes, int count);
