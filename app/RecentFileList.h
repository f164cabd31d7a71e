#pragma once

// The recent-file list of the document commands: at most four paths, newest first, kept in the
// program's own settings file (PelvarMeter.ini beside the program) where Windows kept them in
// the registry key "PelvarMeter", under the same section and key names.

#include <QString>
#include <QStringList>

class VrRecentFileList {
public:
    static constexpr int kDefaultSize = 4;

    explicit VrRecentFileList(int size = kDefaultSize);

    // <program folder>/PelvarMeter.ini
    static QString SettingsFile();

    void ReadList();
    void WriteList() const;
    // Puts path first; a path already listed moves up, the oldest beyond the size falls off.
    void Add(const QString& path);
    void Remove(int index);
    const QStringList& Files() const { return m_files; }
    int Size() const { return m_size; }

private:
    int m_size;
    QStringList m_files;
};
