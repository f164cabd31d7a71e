/*
 * Turns the texts typed on the special commands page into checked values, and those values into
 * the payload bytes of device commands. The input checks give an empty optional for a text they
 * refuse, and the builders that encode a float give one when the encoding fails, so a caller tests
 * the result before sending. No state is kept between calls. The builders do not repeat the
 * checks: ManufacturerRequest, for one, cuts and pads whatever it is given.
 */
#include "PTSpecInput.h"

#include "global/DeviceFloat.h"
#include "global/NumberCheck.h"
#include "global/TypedNumber.h"

#include <cmath>

namespace ptspec {

namespace {

constexpr float kLargestSmallSignal = 0.005f;
constexpr int kTextBytes = 10;
constexpr int kUnitTextBytes = 5;
constexpr float kTableLimit = 150.0f;

// A character above U+00FF loses its high byte: U+0141 goes out as 0x41, the code of "A".
char LowByte(QChar c)
{
    return static_cast<char>(c.unicode() & 0xFF);
}

} // namespace

std::optional<float> UserValueInput(const QString& text)
{
    const std::optional<float> value = ReadTypedNumber<float>(text);
    if (value && *value == 0.0f && !IsZeroString(text))
        return std::nullopt;
    return value;
}

bool IsSmallSignal(float value)
{
    // NaN fails both comparisons and is refused. The limit is a float too, so a typed 0.005
    // rounded to float still equals it and passes.
    return value >= 0.0f && value <= kLargestSmallSignal;
}

std::optional<float> SmallSignalInput(Build build, const QString& text)
{
    const std::optional<float> value = ReadTypedNumber<float>(text, {.lowest = 0.0f, .highest = kLargestSmallSignal});
    // For "0.0" the display build returns 0, while the user-unit build gives nothing.
    if (build == Build::UserUnit && value && *value == 0.0f && text != QStringLiteral("0"))
        return std::nullopt;
    return value;
}

std::optional<QByteArray> SmallSignalRequest(float cut)
{
    QByteArray out;
    if (!AppendDeviceFloat(out, cut))
        return std::nullopt;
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
        // The whole 16-bit unit is compared, not its low byte, so U+0141 is refused here before
        // LowByte could turn it into "A".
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
    // Blanks around the number are dropped, so " 2 " gives 2; an empty text or "1.0" makes toInt
    // clear ok.
    const int count = text.trimmed().toInt(&ok);
    if (!ok || (count != 1 && count != 2))
        return std::nullopt;
    return count;
}

QByteArray UnitTextField(const QString& text)
{
    const QString kept = text.left(kUnitTextBytes);
    // kept has at most five characters, so the padding count cannot be negative and the field is
    // five bytes long for any text.
    QByteArray out(kUnitTextBytes - kept.size(), ' ');
    for (QChar c : kept)
        out.append(LowByte(c));
    return out;
}

std::optional<QByteArray> UserSetupRequest(BYTE classCode, BYTE unitCode, const QString& unitText, float eu0,
                                           float eu100)
{
    QByteArray out;
    out.append(static_cast<char>(classCode));
    out.append(static_cast<char>(unitCode));
    out.append(UnitTextField(unitText));
    // The two codes and the text field fill bytes 0 to 6, so EU 0 % starts at byte 7 and EU 100 %
    // follows it.
    if (!AppendDeviceFloat(out, eu0) || !AppendDeviceFloat(out, eu100))
        return std::nullopt;
    return out;
}

std::optional<QByteArray> TablePointRequest(int table, int point, float value)
{
    QByteArray out;
    out.append(static_cast<char>(table));
    out.append(static_cast<char>(point));
    if (!AppendDeviceFloat(out, value))
        return std::nullopt;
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
    // A text that is no number is not out of range: the value check below names it.
    auto outside = [](const QString& text) {
        const std::optional<float> v = ReadTypedNumber<float>(text);
        return v && std::fabs(*v) > kTableLimit;
    };
    // Only the end points are held to 150 either way: the walk below demands values that never
    // fall, so the points between lie within the ends.
    if (outside(x[0]) || outside(x[last])) {
        check.textId = TxtXOutOfRange;
        return check;
    }
    if (outside(y[0]) || outside(y[last])) {
        check.textId = TxtYOutOfRange;
        return check;
    }
    // "0.", "abc" and "" are no values.
    const auto value = UserValueInput;
    // Starting from point 0 itself makes its own comparison an equality, which passes; equal
    // neighbours pass as well.
    float previousX = ReadTypedNumber<float>(x[0]).value_or(0.0f);
    float previousY = ReadTypedNumber<float>(y[0]).value_or(0.0f);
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
        // Points gathered before a failure stay in the result, so x and y count only when textId
        // is 0.
        check.x.push_back(*xi);
        check.y.push_back(*yi);
        previousX = *xi;
        previousY = *yi;
    }
    return check;
}

} // namespace ptspec
