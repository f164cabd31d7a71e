#pragma once

#include "base/FilteredEdit.h"

// An edit box that takes typed letters A to Z and a to z, and backspace.
class CEditCharCheck : public CFilteredEdit {
public:
    CEditCharCheck();
    ~CEditCharCheck() override;

    static bool IsAccepted(UINT code);
    bool IsAcceptedChar(UINT code) const override { return IsAccepted(code); }
};
