#include "platform/ProfileBytes.h"

namespace platform {

ProfileBytes::ProfileBytes(const QByteArray& bytes) : document_(bytes) {}

IniDocument ProfileBytes::Read() const
{
    std::lock_guard lock(mutex_);
    return document_;
}

bool ProfileBytes::Update(const std::function<bool(IniDocument&)>& edit)
{
    std::lock_guard lock(mutex_);
    // Edited on a copy, so that an edit that decides against its change leaves nothing behind.
    IniDocument edited = document_;
    if (edit(edited))
        document_ = std::move(edited);
    return true;
}

QByteArray ProfileBytes::Bytes() const
{
    std::lock_guard lock(mutex_);
    return document_.toBytes();
}

} // namespace platform
