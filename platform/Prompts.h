#pragma once

// Message boxes and file dialogs, callable from any thread: the dialog always runs on the UI
// thread, and a worker waits for the answer (or gives up when it is asked to stop). Tests install
// a PromptService of their own that records the questions and answers for the user.

#include "platform/WinConst.h"

#include <QString>

namespace platform {

struct FileDialogRequest {
    bool open = true;          // open (true) or save-as (false)
    QString title;
    QString defaultExt;        // without the dot, added to a typed name that has none
    QString fileName;          // initial name or path
    QString filter;            // Windows form: "Text files (*.txt)|*.txt|All files (*.*)|*.*||"
};

class PromptService {
public:
    virtual ~PromptService() = default;
    // Returns IDOK, IDCANCEL, IDYES, IDNO or IDRETRY as the user answered.
    virtual int MessageBox(HWND owner, const QString& text, const QString& caption, UINT type) = 0;
    // True with the chosen path; false when the user cancelled.
    virtual bool FileDialog(HWND owner, const FileDialogRequest& request, QString& path) = 0;
};

// Installs the service for the process (nullptr restores the real dialogs); caller keeps it.
void SetPromptService(PromptService* service);

// 0 when the calling worker was asked to stop before the user answered.
int MessageBox(HWND owner, const QString& text, const QString& caption = QString(), UINT type = MB_OK);
bool FileDialog(HWND owner, const FileDialogRequest& request, QString& path);

// "Text (*.txt)|*.txt||" → "Text (*.txt);;..." as Qt's file dialog wants it (public for tests).
QString QtFileFilter(const QString& windowsFilter);

} // namespace platform
