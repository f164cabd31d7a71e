/*
 * Turns typed text into a float or double in stages: refuse non-ASCII, trim blanks if the form
 * allows them, check the whole shape, convert, then check the range. The shape check comes before
 * the conversion because from_chars accepts a different set of texts.
 */
#include "global/TypedNumber.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

bool IsAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The result points into the caller's characters, which must outlive it.
std::string_view TrimmedBlanks(std::string_view s)
{
    while (!s.empty() && IsAsciiBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsAsciiBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Whether s is one number of the form, and nothing else. from_chars alone would also take "inf",
// "nan" and hexadecimal digits after them, and refuses the plus sign that "%f" takes.
bool HasNumberForm(std::string_view s, NumberForm form)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || (form == NumberForm::Scanned && s[i] == '+')))
        ++i;
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-" do
    // not.
    int digits = 0;
    for (; i < s.size() && IsAsciiDigit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && IsAsciiDigit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (form == NumberForm::Scanned && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < s.size() && IsAsciiDigit(s[i]))
            ++i;
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are refused.
        if (i == exponentStart)
            return false;
    }
    // Anything left over refuses the text; "1.2.3" stops at the second point.
    return i == s.size();
}

} // namespace

template <typename Number>
std::optional<Number> ReadTypedNumber(const QString& text, const TypedNumberRule<Number>& rule)
{
    // Only ASCII characters can belong to a number; any other refuses the text.
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    std::string_view s = rule.form == NumberForm::Scanned ? TrimmedBlanks(ascii) : std::string_view(ascii);
    if (!HasNumberForm(s, rule.form))
        return std::nullopt;
    // front() needs a non-empty view, which holds because HasNumberForm has found at least one
    // digit.
    if (s.front() == '+')
        s.remove_prefix(1);
    Number value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    // Written as a negated "inside" test, so a NaN bound refuses the value too.
    if (!(value >= rule.lowest && value <= rule.highest))
        return std::nullopt;
    return value;
}

// The template body is visible only in this file, so the types callers may use are instantiated
// here; another type would need its own line.
template std::optional<float> ReadTypedNumber<float>(const QString&, const TypedNumberRule<float>&);
template std::optional<double> ReadTypedNumber<double>(const QString&, const TypedNumberRule<double>&);
