#pragma once

// An ini document held in memory as a profile store: it starts from a file's bytes and never
// touches the disk. Thread-safe.

#include "platform/ProfileStore.h"

#include <QByteArray>

#include <mutex>

namespace platform {

class ProfileBytes : public ProfileStore {
public:
    explicit ProfileBytes(const QByteArray& bytes = QByteArray());

    void Read(const std::function<void(const IniDocument&)>& read) const override;
    bool Update(const std::function<bool(IniDocument&)>& edit) override;

    // The document as a file would hold it.
    QByteArray Bytes() const;

private:
    mutable std::mutex mutex_;
    IniDocument document_;
};

} // namespace platform
