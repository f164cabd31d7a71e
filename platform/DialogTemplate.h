#pragma once

// Dialog templates as data. A template is a function that builds a dialog's controls into a
// widget; each control carries its numeric control id as the integer property "id", so code finds
// it by id (GetDlgItem). The usual form is a Qt Designer .ui file whose controls have a dynamic
// property "id" (uic turns it into setProperty("id", n)); code-built templates call SetControlId.
// Each library registers its templates when it loads, as it registers its string tables, and they
// leave the chain when it unloads. Several modules may use one id (three plug-ins may each have a
// dialog 1000): a look-up made for a module finds that module's own template first.

#include "platform/ModuleName.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QWidget>

#include <cstdint>

namespace platform {

inline constexpr char kControlIdProperty[] = "id";

struct DialogTemplate {
    UINT id = 0;
    const char* name = "";               // optional name for look-up by text
    void (*setup)(QWidget* dialog) = nullptr;
};

// Adds a template of the module to the chain; the handle removes it again.
std::uint64_t RegisterDialogTemplate(const DialogTemplate& tpl, const char* module = TALVIK_THIS_MODULE);
void UnregisterDialogTemplate(std::uint64_t handle);

// The template of that id or name (names match without regard to case) for code of that module:
// its own first, then the earliest registered one of the chain; null if none. The template stays
// valid while its module is loaded.
const DialogTemplate* FindDialogTemplate(UINT id, const char* module = TALVIK_THIS_MODULE);
const DialogTemplate* FindDialogTemplate(const QString& name, const char* module = TALVIK_THIS_MODULE);

// Registers a template from a static initialiser of its library, and removes it when the library
// unloads.
class DialogTemplateRegistrar {
public:
    explicit DialogTemplateRegistrar(const DialogTemplate& tpl, const char* module = TALVIK_THIS_MODULE)
        : handle_(RegisterDialogTemplate(tpl, module))
    {
    }
    ~DialogTemplateRegistrar() { UnregisterDialogTemplate(handle_); }
    DialogTemplateRegistrar(const DialogTemplateRegistrar&) = delete;
    DialogTemplateRegistrar& operator=(const DialogTemplateRegistrar&) = delete;

private:
    std::uint64_t handle_;
};

void SetControlId(QWidget* control, int id);
// The control id of a widget; 0 when it has none.
int GetControlId(const QWidget* control);
// The first descendant of root with that control id, or null.
QWidget* FindControl(const QWidget* root, int id);

} // namespace platform
