#include "platform/DialogTemplate.h"

#include <QVariant>

#include <list>
#include <mutex>

namespace platform {
namespace {

struct Chain {
    std::mutex mutex;
    std::list<DialogTemplate> templates; // stable addresses for FindDialogTemplate
};

Chain& chain()
{
    static Chain c;
    return c;
}

} // namespace

void RegisterDialogTemplate(const DialogTemplate& tpl)
{
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    c.templates.push_back(tpl);
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    for (const DialogTemplate& t : c.templates)
        if (t.id == id && id != 0)
            return &t;
    return nullptr;
}

const DialogTemplate* FindDialogTemplate(const QString& name)
{
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    for (const DialogTemplate& t : c.templates)
        if (!name.isEmpty() && name.compare(QString::fromUtf8(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

void SetControlId(QWidget* control, int id)
{
    if (control)
        control->setProperty(kControlIdProperty, id);
}

int GetControlId(const QWidget* control)
{
    return control ? control->property(kControlIdProperty).toInt() : 0;
}

QWidget* FindControl(const QWidget* root, int id)
{
    if (!root || id == 0)
        return nullptr;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (GetControlId(w) == id)
            return w;
    return nullptr;
}

} // namespace platform
