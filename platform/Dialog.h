#pragma once

// A dialog window built from a template (see DialogTemplate.h): either a child window inside
// another window (Create; pages are built this way) or a modal top-level dialog (DoModal).
// Controls with an id report their events as WM_COMMAND: buttons BN_CLICKED, combo boxes
// CBN_SELCHANGE on a user's choice, line edits EN_CHANGE on a user's edit.

#include "platform/DialogTemplate.h"
#include "platform/Window.h"

#include <QDialog>

#include <string>

class QKeyEvent;
class QCloseEvent;

namespace platform {

class Dialog : public QDialog, public Window {
public:
    // module: whose templates and texts the dialog looks up first; the caller's own by default.
    explicit Dialog(UINT templateId = 0, QWidget* parent = nullptr, const char* module = TALVIK_THIS_MODULE);
    ~Dialog() override;

    // Builds the dialog from the template as a hidden child window of parent and runs
    // OnInitDialog. FALSE when the template is unknown or the window already exists.
    BOOL Create(UINT templateId, QWidget* parent);
    BOOL Create(const DialogTemplate& tpl, QWidget* parent);

    // Builds the dialog from its template as a modal top-level window and runs it; the result
    // given to EndDialog, or -1 when the template is unknown.
    INT_PTR DoModal();
    void EndDialog(int result);

    UINT GetTemplateId() const { return templateId_; }
    // The module the dialog belongs to (see ModuleName.h).
    const char* Module() const { return module_.c_str(); }

    QWidget* GetDlgItem(int id) const { return FindControl(this, id); }
    template <class T>
    T* GetDlgItemAs(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;

protected:
    virtual BOOL OnInitDialog() { return TRUE; }
    // Enter and Escape (and closing the window) come here; the defaults end a modal dialog.
    virtual void OnOK();
    virtual void OnCancel();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    bool Build(const DialogTemplate& tpl);
    void ConnectControls();

    UINT templateId_;
    std::string module_;
    bool built_ = false;
};

} // namespace platform
