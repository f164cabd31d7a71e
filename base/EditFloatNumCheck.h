#pragma once

#include "base/FilteredEdit.h"

// An edit box that takes typed digits and the point, and backspace: no sign, no exponent.
class CEditFloatNumCheck : public CFilteredEdit {
public:
    CEditFloatNumCheck();
    ~CEditFloatNumCheck() override;

    static bool IsAccepted(UINT code);
    bool IsAcceptedChar(UINT code) const override { return IsAccepted(code); }
};
