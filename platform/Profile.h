#pragma once

// The profile functions over ini files, with the Windows meaning: sections and keys match without
// regard to case, a missing file, section or key gives the caller's default, and a write creates
// what is missing, keeps every other line (comments included) and replaces the file atomically.
// Safe to call from several threads and processes' threads at once.
//
// Each function exists twice: on a file path, and on a profile store (a file or bytes held in
// memory). The path form reads the file and then does exactly what the store form does.

#include "platform/ProfileStore.h"

#include <QString>
#include <QStringList>

namespace platform {

// Value of [section] key in file, or def when file, section or key is missing. Surrounding blanks
// of the value are dropped, as Windows does; an empty value is returned as empty (not def).
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const QString& file);

// The value read as a leading decimal integer (Windows rules: blanks, sign, digits; text that
// does not start with a number gives 0, a number beyond int saturates); def when the key is
// missing or its value is empty or blank, as on Windows.
int GetPrivateProfileInt(const QString& section, const QString& key, int def, const QString& file);

// Writes [section] key=value, creating file and section as needed (not the folder). Returns false
// when the file cannot be written, and refuses (false, file untouched) a section or key that is
// blank or holds a line break, ']' in a section or '=' in a key, and a value with a line break:
// each would write lines that read back as something else.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file);

// The value as GetPrivateProfileString reads it; when the file, section or key is missing or the
// value is empty, def is written to the key and returned instead. The read and the write are one
// step, so a value another thread or process writes meanwhile is never overwritten by def.
QString GetOrWritePrivateProfileString(const QString& section, const QString& key,
                                       const QString& def, const QString& file);

// Removes one key (the rest of the section stays); true also when it was not there.
bool DeletePrivateProfileKey(const QString& section, const QString& key, const QString& file);

// Every section name of the file in file order; empty for a missing file.
QStringList GetPrivateProfileSectionNames(const QString& file);

// Every key of a section in file order; empty for a missing file or section.
QStringList GetPrivateProfileKeys(const QString& section, const QString& file);

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const ProfileStore& store);
int GetPrivateProfileInt(const QString& section, const QString& key, int def, const ProfileStore& store);
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               ProfileStore& store);
QString GetOrWritePrivateProfileString(const QString& section, const QString& key,
                                       const QString& def, ProfileStore& store);
bool DeletePrivateProfileKey(const QString& section, const QString& key, ProfileStore& store);
QStringList GetPrivateProfileSectionNames(const ProfileStore& store);
QStringList GetPrivateProfileKeys(const QString& section, const ProfileStore& store);

} // namespace platform
