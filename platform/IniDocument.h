#pragma once

// An ini file held as its own lines, so that an edit changes only the line it touches: comments,
// blank lines, unreadable lines, other sections, their order and the line ends stay byte for byte.
// Sections and keys match without regard to case; the first of duplicated sections or keys wins,
// as it does on Windows. Not thread-safe by itself (the profile functions serialise per file).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const QByteArray& bytes);

    // The trimmed value, or nothing when the section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // The value read as a leading decimal integer (Windows rules: blanks, sign, digits; text that
    // does not start with a number gives 0, a number beyond int saturates); def when the key is
    // missing or its value is empty or blank.
    int intValue(const QString& section, const QString& key, int def) const;

    // False for a section or key that is blank or holds a line break, ']' in a section, a key
    // with '=' or opening like a comment, a section or a byte-order mark, and a value with a line
    // break: each would be written as lines that read back as something else.
    static bool CanStore(const QString& section, const QString& key, const QString& value);

    // Replaces the key's line, or adds the key at the end of the section (the section at the end
    // of the file when missing). The caller keeps line breaks out of the names and the value.
    void setValue(const QString& section, const QString& key, const QString& value);

    // True when a line was removed.
    bool removeKey(const QString& section, const QString& key);

    QStringList sectionNames() const;
    QStringList keys(const QString& section) const;

    QByteArray toBytes() const;

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        QByteArray text; // without the line end; while unedited, a view into source_
        QByteArray end;  // "\n", "\r\n" or empty for a last line without one
        Kind kind = Kind::Other;
        QString name;    // section name or key
    };

    static Line parse(QByteArray text, QByteArray end);
    // Index of the first matching section header, or npos.
    std::size_t findSection(const QString& section) const;
    // Index one past the last line of the section starting at header.
    std::size_t sectionEnd(std::size_t header) const;
    std::size_t findKey(const QString& section, const QString& key) const;
    // The names of the lines at these indices, each name (in any case) once, in file order.
    QStringList firstNames(const std::vector<std::size_t>& at) const;
    QByteArray lineEnd() const;
    void insertLine(std::size_t at, const QByteArray& text);

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    QByteArray source_; // the bytes read, never written
    std::vector<Line> lines_;
};

} // namespace platform
