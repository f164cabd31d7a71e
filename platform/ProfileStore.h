#pragma once

// Where an ini document lives: a file on disk (ProfileFile) or bytes held in memory
// (ProfileBytes). The profile functions work on either, so a reader of settings is the same code
// whether its document came from a file or from a buffer.

#include "platform/IniDocument.h"

#include <functional>

namespace platform {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    // Hands the document as it stands now to read (an empty one when there is none).
    virtual void Read(const std::function<void(const IniDocument&)>& read) const = 0;

    // Hands the document to edit, in one step that no other writer of the same store interleaves
    // with. edit returns true when it changed the document, which is then kept; an edit that
    // returns false must have left the document as it was. False only when a change could not
    // be kept.
    virtual bool Update(const std::function<bool(IniDocument&)>& edit) = 0;
};

} // namespace platform
