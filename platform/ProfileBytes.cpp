/*
 * Guards one in-memory document with a mutex held while the callback runs, so a callback must not
 * call the same store again.
 */
#include "platform/ProfileBytes.h"

namespace platform {

ProfileBytes::ProfileBytes(const QByteArray& bytes) : document_(bytes) {}

void ProfileBytes::Read(const std::function<void(const IniDocument&)>& read) const
{
    std::lock_guard lock(mutex_);
    read(document_);
}

bool ProfileBytes::Update(const std::function<bool(IniDocument&)>& edit)
{
    std::lock_guard lock(mutex_);
    // The edit works on the kept document directly, so its answer is not needed.
    edit(document_);
    return true;
}

QByteArray ProfileBytes::Bytes() const
{
    std::lock_guard lock(mutex_);
    return document_.toBytes();
}

} // namespace platform
