#pragma once

// Number-to-text formatters and the comparison of two number texts that pages use to tell
// whether the user changed a value.

#include "platform/WinTypes.h"

#include <QString>

// out = value in decimal ("%d").
void Num2String(QString& out, WORD value);

// out = value as two upper-case hex digits ("%02X").
void Hex2String(QString& out, BYTE value);

// 0 when both texts read as the same number ("%f" scan, 0 when nothing reads, difference below
// 1e-6 in single precision) and are equal ignoring case; 1 otherwise.
int DiffFloatString(const QString& a, const QString& b);
