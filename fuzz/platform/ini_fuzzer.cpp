// Arbitrary ini bytes: the document (round trip, look-ups, edits) and the profile functions over
// the same bytes held in memory, a write included. The last line of the input (after
// the last line break) names the section, key and value that are written, separated by '|'.

#include "platform/IniDocument.h"
#include "platform/Profile.h"
#include "platform/ProfileBytes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMaxNamesVisited = 8;

void check(bool ok, int line = __builtin_LINE())
{
    if (!ok) {
        std::fprintf(stderr, "ini_fuzzer.cpp:%d: check failed\n", line);
        std::abort();
    }
}

// The names the document's callers may pass (they keep line breaks and separators out).
bool plainName(const QString& name, QChar forbidden)
{
    return !name.trimmed().isEmpty() && !name.contains('\n') && !name.contains('\r') && !name.contains(forbidden);
}

// A key line must not open like a comment, a section header or a byte-order mark.
bool plainKey(const QString& key)
{
    if (!plainName(key, '='))
        return false;
    const QChar first = key.trimmed().front();
    return first != ';' && first != '#' && first != '[' && first != QChar(0xFEFF);
}

void exerciseDocument(const QByteArray& bytes, const QString& section, const QString& key, const QString& value)
{
    platform::IniDocument doc(bytes);
    // Unedited, the document gives back its bytes exactly.
    check(doc.toBytes() == bytes);

    const QStringList sections = doc.sectionNames();
    for (int s = 0; s < sections.size() && s < kMaxNamesVisited; ++s) {
        const QStringList keys = doc.keys(sections[s]);
        for (int k = 0; k < keys.size() && k < kMaxNamesVisited; ++k)
            check(doc.value(sections[s], keys[k]).has_value());
    }

    if (!plainName(section, ']') || !plainKey(key) || value.contains('\n') || value.contains('\r'))
        return;
    doc.setValue(section, key, value);
    const std::optional<QString> back = doc.value(section, key);
    check(back && *back == value.trimmed());
    // An edit is kept through a save and a load.
    check(platform::IniDocument(doc.toBytes()).value(section, key) == back);
    check(doc.removeKey(section, key));
}

void exerciseStore(const QByteArray& bytes, const QString& section, const QString& key, const QString& value)
{
    platform::ProfileBytes store(bytes);
    const QStringList sections = platform::GetPrivateProfileSectionNames(store);
    if (!sections.isEmpty()) {
        const QStringList keys = platform::GetPrivateProfileKeys(sections.first(), store);
        if (!keys.isEmpty()) {
            volatile int sink = platform::GetPrivateProfileInt(sections.first(), keys.first(), -1, store);
            (void)sink;
        }
    }
    const bool namesStorable = plainName(section, ']') && plainKey(key);
    const bool storable = namesStorable && !value.contains('\n') && !value.contains('\r');
    check(platform::IniDocument::CanStore(section, key, value) == storable);
    const QString missing = QStringLiteral("\u0001");
    const bool written = platform::WritePrivateProfileString(section, key, value, store);
    check(written == storable);
    if (written) {
        check(platform::GetPrivateProfileString(section, key, missing, store) == value.trimmed());
        check(platform::DeletePrivateProfileKey(section, key, store));
    }
    const QString got = platform::GetOrWritePrivateProfileString(section, key, QStringLiteral("default"), store);
    // Once the default could be written, the key holds a value that reads back the same.
    if (namesStorable)
        check(platform::GetPrivateProfileString(section, key, missing, store) == got);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lastBreak = bytes.lastIndexOf('\n');
    const QString tail = QString::fromUtf8(bytes.mid(lastBreak + 1));
    const QString section = tail.section('|', 0, 0);
    const QString key = tail.section('|', 1, 1);
    const QString value = tail.section('|', 2);

    exerciseDocument(bytes, section, key, value);

    exerciseStore(bytes, section, key, value);
    return 0;
}
