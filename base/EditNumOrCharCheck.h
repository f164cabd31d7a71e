#pragma once

#include "base/FilteredEdit.h"

// An edit box that takes typed letters A to Z and a to z and digits, and backspace.
class CEditNumOrCharCheck : public CFilteredEdit {
public:
    CEditNumOrCharCheck();
    ~CEditNumOrCharCheck() override;

    static bool IsAccepted(UINT code);
    bool IsAcceptedChar(UINT code) const override { return IsAccepted(code); }
};
