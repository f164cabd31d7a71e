#pragma once

// Checks of number texts typed by the user.

#include <QString>

// 1 when some character is not a decimal digit; 0 when every character is one, and 0 for the
// empty text (callers that need a number refuse the empty text themselves).
int IsNumberChar(const QString& text);

// 1 when the whole text is a plain decimal number: an optional leading minus sign, digits with at
// most one full stop among or around them, and at least one digit ("12.5", "-3", ".5", "5.").
// 0 for anything else, the empty text included.
int IsNumberFloat(const QString& text);

// 1 when the text is exactly "0", or "0." followed by one to thirteen zeros; 0 otherwise.
int IsZeroString(const QString& text);

// True when the text up to its first zero character matches, as a whole,
// "-[0-9]+(.[0-9]+)?|[0-9]+(.[0-9]+)?" (ECMAScript; the dot is any character but a line end).
bool isFloat(const QString& text);
