#pragma once

// An ini file as a profile store: every read loads the file anew, and an update replaces it
// atomically (temporary file and rename). A missing file reads as an empty document.
// Updates of one file are serialised within the process (one mutex per canonical path) and
// across processes (an advisory lock on the file's folder).

#include "platform/ProfileStore.h"

#include <QString>

namespace platform {

class ProfileFile : public ProfileStore {
public:
    explicit ProfileFile(QString path);

    void Read(const std::function<void(const IniDocument&)>& read) const override;
    bool Update(const std::function<bool(IniDocument&)>& edit) override;

    const QString& Path() const { return path_; }

private:
    QString path_;
};

} // namespace platform
