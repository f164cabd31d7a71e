#include "platform/IniDocument.h"

#include <QStringDecoder>

#include <bit>
#include <climits>

namespace platform {
namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// QString::fromUtf8 drops a byte-order mark that opens its input, so a value or name that starts
// with one would lose it on every read and write. Only a mark that opens a line is dropped (by
// parse()).
QString decodeText(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Equal for names that sameName() finds equal. Surrogates are left out: their folding depends
// on the pair they belong to, and names that hold them are compared in full anyway.
std::size_t caselessHash(const QString& name)
{
    std::size_t hash = std::size_t(name.size());
    for (const QChar c : name)
        if (!c.isSurrogate())
            hash = hash * 131 + c.toCaseFolded().unicode();
    return hash;
}

// A name with a line break would write a line of its own.
bool isWritableName(const QString& name, QChar forbidden)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('\n'))
        && !name.contains(QLatin1Char('\r')) && !name.contains(forbidden);
}

// A key line that opens like a comment, a section header or a byte-order mark is read back as
// that, not as the key.
bool isWritableKey(const QString& key)
{
    if (!isWritableName(key, QLatin1Char('=')))
        return false;
    const QChar first = key.trimmed().front();
    return first != QLatin1Char(';') && first != QLatin1Char('#') && first != QLatin1Char('[')
        && first != QChar(0xFEFF);
}

} // namespace

bool IniDocument::CanStore(const QString& section, const QString& key, const QString& value)
{
    return isWritableName(section, QLatin1Char(']')) && isWritableKey(key)
        && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
}

IniDocument::IniDocument(const QByteArray& bytes)
    // A deep copy: the lines below point into it, so it must not be a caller's raw data.
    : source_(bytes.constData(), bytes.size())
{
    // Each line refers to its bytes in source_ rather than copying them (a file of many short
    // lines would otherwise cost an allocation per line); an edited line gets bytes of its own.
    // source_ is never written, so its buffer stays where it is for copies of the document too.
    lines_.reserve(std::size_t(source_.count('\n')) + 1);
    const char* const data = source_.constData();
    qsizetype start = 0;
    while (start < source_.size()) {
        qsizetype newline = source_.indexOf('\n', start);
        if (newline < 0) {
            lines_.push_back(parse(QByteArray::fromRawData(data + start, source_.size() - start), QByteArray()));
            break;
        }
        const bool crlf = newline > start && data[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? newline - 1 : newline;
        lines_.push_back(parse(QByteArray::fromRawData(data + start, textEnd - start),
                               crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n")));
        start = newline + 1;
    }
}

IniDocument::Line IniDocument::parse(QByteArray text, QByteArray end)
{
    Line line{std::move(text), std::move(end), Kind::Other, QString()};
    QByteArrayView view(line.text);
    if (view.startsWith(kBom)) // a byte-order mark may open the file
        view = view.sliced(kBom.size());
    view = view.trimmed();
    if (view.isEmpty() || view.front() == ';' || view.front() == '#')
        return line;
    if (view.front() == '[') {
        const qsizetype close = view.indexOf(']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = decodeText(view.sliced(1, close - 1)).trimmed();
        }
        return line;
    }
    const qsizetype equals = view.indexOf('=');
    if (equals > 0) {
        QString key = decodeText(view.first(equals)).trimmed();
        if (!key.isEmpty()) {
            line.kind = Kind::Entry;
            line.name = std::move(key);
        }
    }
    return line;
}

std::size_t IniDocument::findSection(const QString& section) const
{
    const QString wanted = section.trimmed();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, wanted))
            return i;
    return npos;
}

std::size_t IniDocument::sectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return i;
}

std::size_t IniDocument::findKey(const QString& section, const QString& key) const
{
    const std::size_t header = findSection(section);
    if (header == npos)
        return npos;
    const QString wanted = key.trimmed();
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Entry && sameName(lines_[i].name, wanted))
            return i;
    return npos;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const std::size_t at = findKey(section, key);
    if (at == npos)
        return std::nullopt;
    const QByteArray& text = lines_[at].text;
    return decodeText(QByteArrayView(text).sliced(text.indexOf('=') + 1)).trimmed();
}

int IniDocument::intValue(const QString& section, const QString& key, int def) const
{
    const std::optional<QString> found = value(section, key);
    const QString text = found ? found->trimmed() : QString();
    if (text.isEmpty())
        return def;

    // Leading sign and decimal digits; whatever follows is ignored and no digits give 0.
    qsizetype i = 0;
    bool negative = false;
    if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long result = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        result = result * 10 + (text[i].unicode() - u'0');
        if (result > static_cast<long long>(INT_MAX) + 1)
            result = static_cast<long long>(INT_MAX) + 1; // saturate; keeps going past the digits
    }
    if (negative)
        result = -result;
    if (result > INT_MAX)
        return INT_MAX;
    if (result < INT_MIN)
        return INT_MIN;
    return static_cast<int>(result);
}

QByteArray IniDocument::lineEnd() const
{
    for (const Line& line : lines_)
        if (!line.end.isEmpty())
            return line.end;
    return QByteArrayLiteral("\n");
}

void IniDocument::insertLine(std::size_t at, const QByteArray& text)
{
    const QByteArray end = lineEnd();
    if (at > 0 && lines_[at - 1].end.isEmpty())
        lines_[at - 1].end = end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), parse(text, end));
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const std::size_t existing = findKey(section, key);
    if (existing != npos) {
        // Keep the key as the file spells it; only the value changes.
        lines_[existing].text = lines_[existing].name.toUtf8() + '=' + value.toUtf8();
        return;
    }
    const QByteArray entry = key.trimmed().toUtf8() + '=' + value.toUtf8();
    const std::size_t header = findSection(section);
    if (header == npos) {
        insertLine(lines_.size(), '[' + section.trimmed().toUtf8() + ']');
        insertLine(lines_.size(), entry);
        return;
    }
    // After the section's last entry, so that blank lines and the comments that introduce the
    // next section stay where they are.
    std::size_t after = header;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Entry)
            after = i;
    insertLine(after + 1, entry);
}

bool IniDocument::removeKey(const QString& section, const QString& key)
{
    const std::size_t at = findKey(section, key);
    if (at == npos)
        return false;
    // A last line without a line end passes that form on to the line before it.
    if (at + 1 == lines_.size() && at > 0 && lines_[at].end.isEmpty())
        lines_[at - 1].end.clear();
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

QStringList IniDocument::firstNames(const std::vector<std::size_t>& at) const
{
    // An open-addressing table of the names met so far, keyed by a hash that ignores case: a file
    // of many (garbage) names costs neither quadratic time nor an allocation per name.
    struct Slot {
        std::size_t hash = 0;
        const QString* name = nullptr;
    };
    std::vector<Slot> table(std::bit_ceil(2 * at.size() + 1));
    const std::size_t mask = table.size() - 1;
    QStringList names;
    for (const std::size_t line : at) {
        const QString& name = lines_[line].name;
        const std::size_t hash = caselessHash(name);
        // The multiply spreads the hash's low bits, which alone would cluster similar names.
        for (std::size_t s = (hash * 0x9E3779B97F4A7C15ull >> 32) & mask;; s = (s + 1) & mask) {
            if (!table[s].name) {
                table[s] = {hash, &name};
                names << name;
                break;
            }
            if (table[s].hash == hash && sameName(*table[s].name, name))
                break; // a repeat of an earlier line
        }
    }
    return names;
}

QStringList IniDocument::sectionNames() const
{
    std::vector<std::size_t> headers;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section)
            headers.push_back(i);
    return firstNames(headers);
}

QStringList IniDocument::keys(const QString& section) const
{
    const std::size_t header = findSection(section);
    if (header == npos)
        return {};
    std::vector<std::size_t> entries;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Entry)
            entries.push_back(i);
    return firstNames(entries);
}

QByteArray IniDocument::toBytes() const
{
    qsizetype size = 0;
    for (const Line& line : lines_)
        size += line.text.size() + line.end.size();
    QByteArray bytes;
    bytes.reserve(size);
    for (const Line& line : lines_)
        bytes.append(line.text).append(line.end);
    return bytes;
}

} // namespace platform
