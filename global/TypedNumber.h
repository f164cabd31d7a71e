#pragma once

// The one reader of the numbers a user types into a page or a dialog.
//
// A typed number means the same in every language: the decimal separator is always ".", whatever
// the locale of the process or of the user, and a comma is no separator at all ("1,5" is refused,
// never read as 1 or 15). The reader depends on no locale of the C library or of Qt. The whole
// text must be the number; NaN, infinity, a value the type cannot hold ("1e39" as a float) and a
// value outside the caller's range are refused, so a number read here can always go to a device.
//
//     const std::optional<float> cut = ReadTypedNumber<float>(text, {.lowest = 0.0f, .highest = 0.005f});
//     if (!cut) { /* tell the user, send nothing */ }

#include <QString>

#include <limits>
#include <optional>

enum class NumberForm {
    // What "%f" and atof take, but as the whole text: blanks around the number, an optional sign,
    // digits with at most one point among or around them (".5", "5."), an optional exponent
    // ("1e3", "2.5E-2").
    Scanned,
    // What IsNumberFloat takes: an optional minus, digits with at most one point; no blanks, no
    // plus sign, no exponent.
    Plain,
};

template <typename Number>
struct TypedNumberRule {
    // The range the caller accepts, both ends included, compared in Number's precision.
    Number lowest = std::numeric_limits<Number>::lowest();
    Number highest = std::numeric_limits<Number>::max();
    NumberForm form = NumberForm::Scanned;
};

// The number the text holds, rounded once to Number (float or double); nothing when the text is
// not wholly one number of the rule's form, is not finite in Number, or lies outside the range.
template <typename Number>
std::optional<Number> ReadTypedNumber(const QString& text, const TypedNumberRule<Number>& rule = {});

extern template std::optional<float> ReadTypedNumber<float>(const QString&, const TypedNumberRule<float>&);
extern template std::optional<double> ReadTypedNumber<double>(const QString&, const TypedNumberRule<double>&);
