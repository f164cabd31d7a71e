/*
 * Judges a typed code by ASCII range; 0x08 passes so that text can be erased.
 */
#include "base/EditCharCheck.h"

CEditCharCheck::CEditCharCheck() = default;

CEditCharCheck::~CEditCharCheck() = default;

bool CEditCharCheck::IsAccepted(UINT code)
{
    return (code >= 0x41 && code <= 0x5A) || (code >= 0x61 && code <= 0x7A) || code == 0x08;
}
