/*
 * Carries a question from the calling thread to the UI thread and the answer back. The free
 * functions wrap the question in a lambda for CallOnThread; when it runs, it asks the installed
 * service, or the built-in Qt one if none is set. The Qt service turns Windows flags and filters
 * into their Qt forms and the pressed button back into a Windows id.
 */
#include "platform/Prompts.h"

#include "platform/UiThread.h"
#include "platform/Window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <atomic>
#include <memory>

namespace platform {
namespace {

class QtPrompts final : public PromptService {
public:
    int MessageBox(HWND owner, const QString& text, const QString& caption, UINT type) override
    {
        QMessageBox box(IconOf(type), caption, text, QMessageBox::NoButton, OwnerWidget(owner));
        // The button set and the icon share the one type number, so each is masked out before it
        // is compared. A set not listed here gets a single OK button.
        switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MB_YESNOCANCEL:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case MB_YESNO:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MB_RETRYCANCEL:
            box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
        }
        switch (box.exec()) {
        case QMessageBox::Ok: return IDOK;
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        case QMessageBox::Retry: return IDRETRY;
        default: return IDCANCEL;
        }
    }

    bool FileDialog(HWND owner, const FileDialogRequest& r, QString& path) override
    {
        QFileDialog dialog(OwnerWidget(owner), r.title, r.fileName, QtFileFilter(r.filter));
        dialog.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(r.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!r.defaultExt.isEmpty())
            dialog.setDefaultSuffix(r.defaultExt);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().first();
        return true;
    }

private:
    static QMessageBox::Icon IconOf(UINT type)
    {
        switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONWARNING: return QMessageBox::Warning;
        case MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
        }
    }
    static QWidget* OwnerWidget(HWND owner)
    {
        // An owner that yields no window leaves the dialog without a parent.
        Window* w = FromHandle(owner);
        return w ? w->GetWidget() : nullptr;
    }
};

QtPrompts g_qtPrompts;
// Not owned: a service must outlive its installation and also any prompt still running on it.
std::atomic<PromptService*> g_service{nullptr};

PromptService& Service()
{
    // Loaded once, so a service removed between the test and the use cannot turn into a null
    // dereference.
    PromptService* s = g_service.load();
    return s ? *s : g_qtPrompts;
}

} // namespace

void SetPromptService(PromptService* service)
{
    g_service.store(service);
}

int MessageBox(HWND owner, const QString& text, const QString& caption, UINT type)
{
    // Shared: a worker stopped while the box is open returns before the user answers.
    auto answer = std::make_shared<int>(0);
    // Captured by copy, since the lambda may still be running after this call has returned;
    // references to the arguments would then dangle.
    const bool ran = CallOnThread(UiThread(), [=] { *answer = Service().MessageBox(owner, text, caption, type); });
    return ran ? *answer : 0;
}

bool FileDialog(HWND owner, const FileDialogRequest& request, QString& path)
{
    struct Answer { bool chosen = false; QString path; };
    auto answer = std::make_shared<Answer>();
    const bool ran = CallOnThread(UiThread(), [=] { answer->chosen = Service().FileDialog(owner, request, answer->path); });
    if (!ran || !answer->chosen)
        return false;
    // The caller's path is written only here, so it keeps its old value when the user cancels or
    // the wait is given up.
    path = answer->path;
    return true;
}

// Walks the label and pattern pairs: "Text|*.txt;*.log||" splits into "Text", "*.txt;*.log" and
// two empty parts, and gives "Text (*.txt *.log)". A label that already holds a parenthesis is
// passed on as it is, without its pattern part. A last label with no pattern after it is dropped.
QString QtFileFilter(const QString& windowsFilter)
{
    const QStringList parts = windowsFilter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The closing double bar shows up as an empty label and ends the list.
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters.join(";;");
}

} // namespace platform
