/*
 * Holds the paths in memory and touches the settings file only in ReadList and WriteList, so a
 * change by Add or Remove lasts only once WriteList runs.
 */
#include "app/RecentFileList.h"

#include "platform/Profile.h"
#include "platform/ProgramFolder.h"

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString KeyOf(int index)
{
    // Keys count from 1: index 0 is stored as File1.
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

VrRecentFileList::VrRecentFileList(int size) : m_size(size > 0 ? size : kDefaultSize) {}

QString VrRecentFileList::SettingsFile()
{
    return platform::ProgramFolder() + QStringLiteral("PelvarMeter.ini");
}

void VrRecentFileList::ReadList()
{
    m_files.clear();
    const QString file = SettingsFile();
    for (int i = 0; i < m_size; ++i) {
        const QString path = platform::GetPrivateProfileString(kSection, KeyOf(i), QString(), file);
        // Skipping blanks and repeats closes gaps: File1 and File3 alone load as indexes 0 and 1.
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

void VrRecentFileList::WriteList() const
{
    const QString file = SettingsFile();
    // Covers unused slots too, so a shortened list leaves no old keys behind.
    for (int i = 0; i < m_size; ++i) {
        if (i < m_files.size())
            platform::WritePrivateProfileString(kSection, KeyOf(i), m_files[i], file);
        else
            platform::DeletePrivateProfileKey(kSection, KeyOf(i), file);
    }
}

void VrRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    // Removed before prepending, so a relisted path pushes nothing out.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void VrRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}
