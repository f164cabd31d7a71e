#pragma once

#include "base/FilteredEdit.h"

// An edit box that takes typed printable ASCII (space to tilde), and backspace.
class CEditIsPrintfCharCheck : public CFilteredEdit {
public:
    CEditIsPrintfCharCheck();
    ~CEditIsPrintfCharCheck() override;

    static bool IsAccepted(UINT code);
    bool IsAcceptedChar(UINT code) const override { return IsAccepted(code); }
};
