/*
 * Accepts one unbroken ASCII range; backspace lies below it and needs its own test.
 */
#include "base/EditIsPrintfCharCheck.h"

CEditIsPrintfCharCheck::CEditIsPrintfCharCheck() = default;

CEditIsPrintfCharCheck::~CEditIsPrintfCharCheck() = default;

bool CEditIsPrintfCharCheck::IsAccepted(UINT code)
{
    return (code >= 0x20 && code <= 0x7E) || code == 0x08;
}
