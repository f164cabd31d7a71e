/*
 * Joins three separate ASCII ranges, so the punctuation between them, such as 0x40 and 0x5B, stays
 * out.
 */
#include "base/EditNumOrCharCheck.h"

CEditNumOrCharCheck::CEditNumOrCharCheck() = default;

CEditNumOrCharCheck::~CEditNumOrCharCheck() = default;

bool CEditNumOrCharCheck::IsAccepted(UINT code)
{
    return (code >= 0x41 && code <= 0x5A) || (code >= 0x61 && code <= 0x7A)
        || (code >= 0x30 && code <= 0x39) || code == 0x08;
}
