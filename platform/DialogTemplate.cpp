/*
 * Keeps a process-wide, mutex-guarded list of dialog templates and finds controls by a numeric id
 * stored as a widget property. Registering returns a handle that later removes the entry, while
 * look-ups by id or name share one two-pass search. Pointers returned by the search refer to the
 * list's own entries.
 */
#include "platform/DialogTemplate.h"

#include <QVariant>

#include <list>
#include <mutex>
#include <string>

namespace platform {
namespace {

struct Entry {
    std::uint64_t handle;
    std::string module;
    DialogTemplate tpl;
};

struct Chain {
    std::mutex mutex;
    std::uint64_t nextHandle = 1;
    std::list<Entry> entries; // registration order; stable addresses for FindDialogTemplate
};

// Never destroyed: registrars of other libraries may unregister during the process's exit.
Chain& chain()
{
    static Chain* c = new Chain;
    return *c;
}

// The module's own match first, then the first match of the chain.
template <class Matches>
const DialogTemplate* Find(const char* module, Matches matches)
{
    const std::string own = module ? module : "";
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    // If modules A and B both register 1000 in that order, B gets its own, while a third module
    // without one gets A's from the second pass.
    for (const Entry& e : c.entries)
        if (e.module == own && matches(e.tpl))
            return &e.tpl;
    for (const Entry& e : c.entries)
        if (matches(e.tpl))
            return &e.tpl;
    return nullptr;
}

} // namespace

std::uint64_t RegisterDialogTemplate(const DialogTemplate& tpl, const char* module)
{
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    // Handles count up from 1 and are not reused, so a stale one removes nothing.
    const std::uint64_t handle = c.nextHandle++;
    c.entries.push_back({handle, module ? module : "", tpl});
    return handle;
}

void UnregisterDialogTemplate(std::uint64_t handle)
{
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    c.entries.remove_if([handle](const Entry& e) { return e.handle == handle; });
}

const DialogTemplate* FindDialogTemplate(UINT id, const char* module)
{
    if (id == 0)
        return nullptr;
    return Find(module, [id](const DialogTemplate& t) { return t.id == id; });
}

const DialogTemplate* FindDialogTemplate(const QString& name, const char* module)
{
    if (name.isEmpty())
        return nullptr;
    // A template left unnamed has an empty name, which cannot match because empty requests were
    // turned away above.
    return Find(module, [&name](const DialogTemplate& t) {
        return name.compare(QString::fromUtf8(t.name), Qt::CaseInsensitive) == 0;
    });
}

void SetControlId(QWidget* control, int id)
{
    if (control)
        control->setProperty(kControlIdProperty, id);
}

int GetControlId(const QWidget* control)
{
    // An absent or non-numeric property converts to 0, the value that means no id.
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
