#include "PTSpecInput.h"

#include "global/NumberCheck.h"

#include <QLocale>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ptspec {

namespace {

constexpr float kLargestSmallSignal = 0.005f;
constexpr int kTextBytes = 10;
constexpr int kUnitTextBytes = 5;
constexpr float kTableLimit = 150.0f;

char LowByte(QChar c)
{
    return static_cast<char>(c.unicode() & 0xFF);
}

} // namespace

std::optional<float> ReadLeadingNumber(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    const char* begin = latin.constData();
    char* end = nullptr;
    // strtof in the C locale: the program never changes LC_NUMERIC (docs/architecture.md).
    const float value = std::strtof(begin, &end);
    if (end == begin)
        return std::nullopt;
    return value;
}

std::optional<float> ParseWholeNumber(const QString& text)
{
    bool ok = false;
    const QLocale c = QLocale::c();
    const float value = c.toFloat(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsSmallSignal(float value)
{
    return value >= 0.0f && value <= kLargestSmallSignal;
}

std::optional<float> SmallSignalInput(Build build, const QString& text)
{
    std::optional<float> value;
    if (build == Build::UserUnit) {
        // The leading number; a 0 counts only from the text "0" itself.
        value = ReadLeadingNumber(text).value_or(0.0f);
        if (*value == 0.0f && text != QStringLiteral("0"))
            return std::nullopt;
    } else {
        value = ParseWholeNumber(text);
    }
    if (!value || !IsSmallSignal(*value))
        return std::nullopt;
    return value;
}

QByteArray BigEndianFloat(float value)
{
    QByteArray out;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>(bits >> shift));
    return out;
}

QByteArray LogoRequest(const QString& logo)
{
    QByteArray out(kTextBytes, ' ');
    for (int i = 0; i < kTextBytes && i < logo.size(); ++i)
        out[i] = LowByte(logo.at(i));
    return out;
}

bool IsManufacturer(const QString& text)
{
    if (text.isEmpty() || text.size() > kTextBytes)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            return false;
    }
    return true;
}

QByteArray ManufacturerRequest(const QString& text)
{
    QByteArray out(kTextBytes, '\0');
    for (int i = 0; i < kTextBytes && i < text.size(); ++i)
        out[i] = LowByte(text.at(i));
    return out;
}

std::optional<int> CountInput(const QString& text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok || (count != 1 && count != 2))
        return std::nullopt;
    return count;
}

QByteArray UnitTextField(const QString& text)
{
    const QString kept = text.left(kUnitTextBytes);
    QByteArray out(kUnitTextBytes - kept.size(), ' ');
    for (QChar c : kept)
        out.append(LowByte(c));
    return out;
}

QByteArray UserSetupRequest(BYTE classCode, BYTE unitCode, const QString& unitText, float eu0, float eu100)
{
    QByteArray out;
    out.append(static_cast<char>(classCode));
    out.append(static_cast<char>(unitCode));
    out.append(UnitTextField(unitText));
    out.append(BigEndianFloat(eu0));
    out.append(BigEndianFloat(eu100));
    return out;
}

QByteArray TablePointRequest(int table, int point, float value)
{
    QByteArray out;
    out.append(static_cast<char>(table));
    out.append(static_cast<char>(point));
    out.append(BigEndianFloat(value));
    return out;
}

TableCheck CheckUserTable(const QStringList& x, const QStringList& y, int points)
{
    TableCheck check;
    if (points < 2 || x.size() < points || y.size() < points) {
        check.textId = TxtTableValueInvalid;
        return check;
    }
    const int last = points - 1;
    auto outside = [](const QString& text) { return std::fabs(ReadLeadingNumber(text).value_or(0.0f)) > kTableLimit; };
    if (outside(x[0]) || outside(x[last])) {
        check.textId = TxtXOutOfRange;
        return check;
    }
    if (outside(y[0]) || outside(y[last])) {
        check.textId = TxtYOutOfRange;
        return check;
    }
    // A value is a number, or a text the zero test accepts: "0.", "abc" and "" are none.
    auto value = [](const QString& text) -> std::optional<float> {
        const float v = ReadLeadingNumber(text).value_or(0.0f);
        if (v == 0.0f && !IsZeroString(text))
            return std::nullopt;
        return v;
    };
    float previousX = ReadLeadingNumber(x[0]).value_or(0.0f);
    float previousY = ReadLeadingNumber(y[0]).value_or(0.0f);
    for (int i = 0; i < points; ++i) {
        if (x[i].isEmpty()) {
            check.textId = TxtTableValueInvalid;
            return check;
        }
        const std::optional<float> xi = value(x[i]);
        if (!xi || previousX > *xi) {
            check.textId = xi ? TxtNotMonotonous : TxtTableValueInvalid;
            check.emptyX = i;
            return check;
        }
        if (y[i].isEmpty()) {
            check.textId = TxtTableValueInvalid;
            return check;
        }
        const std::optional<float> yi = value(y[i]);
        if (!yi || previousY > *yi) {
            check.textId = yi ? TxtNotMonotonous : TxtTableValueInvalid;
            check.emptyY = i;
            return check;
        }
        check.x.push_back(*xi);
        check.y.push_back(*yi);
        previousX = *xi;
        previousY = *yi;
    }
    return check;
}

} // namespace ptspec
