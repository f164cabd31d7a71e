#pragma once

// Dialog templates as data. A template is a function that builds a dialog's controls into a
// widget; each control carries its numeric control id as the integer property "id", so code finds
// it by id (GetDlgItem). The usual form is a Qt Designer .ui file whose controls have a dynamic
// property "id" (uic turns it into setProperty("id", n)); code-built templates call SetControlId.
// Each library registers its templates when it loads, as it registers its string tables.

#include "platform/WinTypes.h"

#include <QString>
#include <QWidget>

namespace platform {

inline constexpr char kControlIdProperty[] = "id";

struct DialogTemplate {
    UINT id = 0;
    const char* name = "";               // optional name for look-up by text
    void (*setup)(QWidget* dialog) = nullptr;
};

// Adds a template to the chain. The first library to register an id or name keeps it.
void RegisterDialogTemplate(const DialogTemplate& tpl);

// The registered template of that id or name (names match without regard to case); null if none.
const DialogTemplate* FindDialogTemplate(UINT id);
const DialogTemplate* FindDialogTemplate(const QString& name);

struct DialogTemplateRegistrar {
    explicit DialogTemplateRegistrar(const DialogTemplate& tpl) { RegisterDialogTemplate(tpl); }
};

void SetControlId(QWidget* control, int id);
// The control id of a widget; 0 when it has none.
int GetControlId(const QWidget* control);
// The first descendant of root with that control id, or null.
QWidget* FindControl(const QWidget* root, int id);

} // namespace platform
