/*
 * Parses and writes the two-line configuration text. Read cuts the bytes into lines, scans the
 * first with HeaderScanner and tests each piece of the second in turn, so a bad piece costs only
 * itself. CheckRx4491Lists is a second filter over Read's result, run when a caller asks for it.
 * Write joins the items with the separator that Read splits at and does not test the values, so
 * callers must pass them through CanCarry first.
 */
#include "app/MsdFile.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace msd {
namespace {

// Read, CanCarry and Write share this one text. A comma without the space does not separate:
// "1=A,B" is a single item with the value "A,B".
const QString kItemSeparator = QStringLiteral(", ");

// A cursor over line 1 that reads it as "%d, %d, %f," does (C locale, whatever the process's).
class HeaderScanner {
public:
    explicit HeaderScanner(std::string text) : s_(std::move(text)) {}

    // Leaves out and the cursor untouched on failure. The wider type lets a number beyond int be
    // refused instead of wrapped, and the plus sign is skipped by hand because from_chars does not
    // accept one.
    bool Int(int& out)
    {
        SkipBlanks();
        std::size_t p = pos_;
        if (p < s_.size() && s_[p] == '+')
            ++p;
        long long value = 0;
        const auto [end, ec] = std::from_chars(s_.data() + p, s_.data() + s_.size(), value);
        if (ec != std::errc() || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(value);
        pos_ = static_cast<std::size_t>(end - s_.data());
        return true;
    }
    bool Float(float& out)
    {
        SkipBlanks();
        std::size_t p = pos_;
        if (p < s_.size() && s_[p] == '+')
            ++p;
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(s_.data() + p, s_.data() + s_.size(), value);
        // from_chars also accepts "inf" and "nan", which this test turns away.
        if (ec != std::errc() || !std::isfinite(value))
            return false;
        out = value;
        pos_ = static_cast<std::size_t>(end - s_.data());
        return true;
    }
    // A ", " of the format: the comma, then any blanks.
    bool Separator()
    {
        if (pos_ >= s_.size() || s_[pos_] != ',')
            return false;
        ++pos_;
        SkipBlanks();
        return true;
    }

private:
    void SkipBlanks()
    {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }

    std::string s_;
    std::size_t pos_ = 0;
};

// Returns how many fields were read before the first failure; later fields keep their defaults.
// "12, 3, 1.8" gives 3, since the comma after the third field is not required, while "12, x" gives
// 1.
int ReadHeader(const QString& line, Header& header)
{
    HeaderScanner scan(line.toStdString());
    if (!scan.Int(header.typeCode))
        return 0;
    if (!scan.Separator() || !scan.Int(header.deviceRevision))
        return 1;
    if (!scan.Separator() || !scan.Float(header.softwareRevision))
        return 2;
    return 3;
}

// A whole decimal number and nothing else (blanks around it allowed).
std::optional<int> ReadWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int value = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// Relies on the four code keys being contiguous, 10 to 13; a new key numbered between them would
// be held to whole numbers too.
bool IsCodeKey(int key)
{
    return key >= KeyUnit && key <= KeyColdJunction;
}

// Splits the content into its two lines; a line may end in "\r\n" (files written on Windows).
void SplitLines(const QByteArray& content, QString& first, QString& second)
{
    QByteArray bytes = content;
    // A byte order mark is not a blank to the scanner, so leaving it in would make the first
    // header field fail.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const qsizetype firstEnd = bytes.indexOf('\n');
    const QByteArray line1 = firstEnd < 0 ? bytes : bytes.left(firstEnd);
    QByteArray line2;
    if (firstEnd >= 0) {
        line2 = bytes.mid(firstEnd + 1);
        const qsizetype secondEnd = line2.indexOf('\n');
        if (secondEnd >= 0)
            line2.truncate(secondEnd);
    }
    first = QString::fromUtf8(line1);
    second = QString::fromUtf8(line2);
    if (first.endsWith(QLatin1Char('\r')))
        first.chop(1);
    if (second.endsWith(QLatin1Char('\r')))
        second.chop(1);
}

} // namespace

std::optional<float> ReadRangeValue(const QString& text)
{
    HeaderScanner scan(text.toStdString());
    float value = 0.0f;
    if (!scan.Float(value))
        return std::nullopt;
    return value;
}

// An "=" would give Read three parts instead of two, and ", " would cut the value into two items.
bool CanCarry(const QString& text)
{
    return !text.contains(QLatin1Char('=')) && !text.contains(kItemSeparator) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r'));
}

ReadResult Read(const QByteArray& content)
{
    ReadResult result;
    QString line1;
    QString line2;
    SplitLines(content, line1, line2);

    result.headerFields = ReadHeader(line1, result.header);
    if (result.headerFields < 3)
        result.errors.push_back({0, line1, QStringLiteral("第一行不是“设备类型码, 硬件版本号, 软件版本号,”")});

    const QStringList parts = line2.split(kItemSeparator);
    for (int i = 0; i < parts.size(); ++i) {
        const QString& text = parts[i];
        if (text.trimmed().isEmpty())
            continue; // the separator after the last item leaves an empty rest
        // Positions count empty pieces as well: in "1=A, , x=2" the refused item is number 3.
        auto refuse = [&](const QString& reason) { result.errors.push_back({i + 1, text, reason}); };
        const QStringList keyValue = text.split(QLatin1Char('='));
        if (keyValue.size() != 2) {
            refuse(QStringLiteral("不是“键=值”的形式"));
            continue;
        }
        const std::optional<int> key = ReadWholeNumber(keyValue[0]);
        if (!key) {
            refuse(QStringLiteral("键不是数字"));
            continue;
        }
        const QString& value = keyValue[1];
        // After both splits and the cut at the line feed, a carriage return inside the line is all
        // that can still fail here.
        if (!CanCarry(value)) {
            refuse(QStringLiteral("值中含有换行符"));
            continue;
        }
        if (IsCodeKey(*key) && !ReadWholeNumber(value)) {
            refuse(QStringLiteral("值不是整数"));
            continue;
        }
        if ((*key == KeyUpperRange || *key == KeyLowerRange) && !ReadRangeValue(value)) {
            refuse(QStringLiteral("量程值不是数字"));
            continue;
        }
        if (*key == KeyMessage && value.size() > kMaxMessageChars) {
            refuse(QStringLiteral("消息超过%1个字符").arg(kMaxMessageChars));
            continue;
        }
        // The value keeps its blanks, keys without a rule above pass unchecked, and a repeated key
        // stays in the list as often as it occurs.
        result.items.push_back({*key, value});
    }
    return result;
}

void CheckRx4491Lists(ReadResult& result)
{
    struct Range {
        int key;
        int low;
        int high;
    };
    static constexpr Range kLists[] = {
        {KeyUnit, 32, 37}, {KeySensorType, 1, 17}, {KeyWiring, 2, 4}, {KeyColdJunction, 0, 3}};
    std::vector<Item> kept;
    for (const Item& item : result.items) {
        bool inList = true;
        for (const Range& list : kLists) {
            if (item.key != list.key)
                continue;
            const std::optional<int> code = ReadWholeNumber(item.value);
            // A value that is no whole number counts as outside the list; items whose key has no
            // list keep inList true and stay.
            inList = code && *code >= list.low && *code <= list.high;
        }
        if (inList)
            kept.push_back(item);
        else
            result.errors.push_back({0, item.Text(), QStringLiteral("值不在可选范围内")});
    }
    result.items = std::move(kept);
}

QByteArray Write(const Header& header, const std::vector<Item>& items)
{
    QString text = QString::asprintf("%d, %d, %.01f, \n", header.typeCode, header.deviceRevision,
                                     static_cast<double>(header.softwareRevision));
    // The last item gets a separator too; Read skips the empty piece this leaves.
    for (const Item& item : items)
        text += item.Text() + kItemSeparator;
    return text.toUtf8();
}

Header MakeHeader(int typeCode, int deviceRevision, int softwareRevision)
{
    // 18 becomes 1.8, which Write prints as "1.8".
    return {typeCode, deviceRevision, static_cast<float>(softwareRevision) / 10.0f};
}

} // namespace msd
