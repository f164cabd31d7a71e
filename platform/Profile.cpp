/*
 * Reads and edits single ini entries through a profile store. Each store form passes a lambda to
 * Read or Update and takes the result out through a captured local, so the store must run the
 * lambda before it returns. The forms taking a path wrap it in a short-lived ProfileFile and
 * forward to the store forms, so the rules for defaults and refusals stand in one place.
 */
#include "platform/Profile.h"

#include "platform/IniDocument.h"
#include "platform/ProfileFile.h"

namespace platform {

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const ProfileStore& store)
{
    // Optional, so that a key stored with an empty value returns that empty text and only a
    // missing one falls back to def.
    std::optional<QString> value;
    store.Read([&](const IniDocument& doc) { value = doc.value(section, key); });
    return value ? *value : def;
}

int GetPrivateProfileInt(const QString& section, const QString& key, int def, const ProfileStore& store)
{
    int value = def;
    store.Read([&](const IniDocument& doc) { value = doc.intValue(section, key, def); });
    return value;
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               ProfileStore& store)
{
    // Checked before Update, so a refused name or value neither takes the store's locks nor loads
    // the file.
    if (!IniDocument::CanStore(section, key, value))
        return false;
    return store.Update([&](IniDocument& doc) {
        doc.setValue(section.trimmed(), key.trimmed(), value);
        // True even when the new value equals the old one, so a file store is rewritten on every
        // accepted call.
        return true;
    });
}

// With def "5", a stored "7" is returned and nothing is written, while a missing or empty value
// returns "5" and stores it. Update's own result is dropped, so a failed save still gives the
// caller def.
QString GetOrWritePrivateProfileString(const QString& section, const QString& key,
                                       const QString& def, ProfileStore& store)
{
    QString result = def;
    store.Update([&](IniDocument& doc) {
        const std::optional<QString> value = doc.value(section, key);
        if (value && !value->isEmpty()) {
            result = *value;
            return false;
        }
        // A default that cannot be written (bad name, no folder) is still the caller's answer.
        if (!IniDocument::CanStore(section, key, def))
            return false;
        doc.setValue(section.trimmed(), key.trimmed(), def);
        return true;
    });
    return result;
}

bool DeletePrivateProfileKey(const QString& section, const QString& key, ProfileStore& store)
{
    // The answer of removeKey only tells the store whether there is a change to save; it is not
    // what the caller gets back.
    return store.Update([&](IniDocument& doc) { return doc.removeKey(section, key); });
}

QStringList GetPrivateProfileSectionNames(const ProfileStore& store)
{
    QStringList names;
    store.Read([&](const IniDocument& doc) { names = doc.sectionNames(); });
    return names;
}

QStringList GetPrivateProfileKeys(const QString& section, const ProfileStore& store)
{
    QStringList keys;
    store.Read([&](const IniDocument& doc) { keys = doc.keys(section); });
    return keys;
}

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const QString& file)
{
    return GetPrivateProfileString(section, key, def, ProfileFile(file));
}

int GetPrivateProfileInt(const QString& section, const QString& key, int def, const QString& file)
{
    return GetPrivateProfileInt(section, key, def, ProfileFile(file));
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file)
{
    // A named object, because Update needs a non-const store and a temporary would not bind to
    // that reference.
    ProfileFile store(file);
    return WritePrivateProfileString(section, key, value, store);
}

QString GetOrWritePrivateProfileString(const QString& section, const QString& key,
                                       const QString& def, const QString& file)
{
    ProfileFile store(file);
    return GetOrWritePrivateProfileString(section, key, def, store);
}

bool DeletePrivateProfileKey(const QString& section, const QString& key, const QString& file)
{
    ProfileFile store(file);
    return DeletePrivateProfileKey(section, key, store);
}

QStringList GetPrivateProfileSectionNames(const QString& file)
{
    return GetPrivateProfileSectionNames(ProfileFile(file));
}

QStringList GetPrivateProfileKeys(const QString& section, const QString& file)
{
    return GetPrivateProfileKeys(section, ProfileFile(file));
}

} // namespace platform
