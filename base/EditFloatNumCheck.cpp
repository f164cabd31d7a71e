/*
 * Judges one code at a time, 0x2E being the point, without seeing the text already typed.
 */
#include "base/EditFloatNumCheck.h"

CEditFloatNumCheck::CEditFloatNumCheck() = default;

CEditFloatNumCheck::~CEditFloatNumCheck() = default;

bool CEditFloatNumCheck::IsAccepted(UINT code)
{
    return (code >= 0x30 && code <= 0x39) || code == 0x2E || code == 0x08;
}
