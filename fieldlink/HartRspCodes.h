#pragma once

// How a response parser turns the answer's response code into the response text, and whether it
// may go on to the data.

#include "fieldlink/HartRspContext.h"

#include <span>

// One row of a parser's own list: the code, the "ErrCode" id of its text, and whether the code
// is a warning after which the data is stored as usual.
struct RspCodeText {
    BYTE code;
    DWORD textId;
    bool warning = false;
};

using RspCodeList = std::span<const RspCodeText>;

// The text id of a refusal (codes 2 to 7, 16 and 32); 0 for any other code.
DWORD RefusalTextId(BYTE code);

// For parsers that store data. A listed code sets its text; an error ends the parser (false), a
// warning lets it go on (true). A refusal the list does not name also sets its text and ends the
// parser: the data of a refused request is never stored as if it had been accepted. Any other
// code leaves the text and lets the parser go on.
bool AcceptRspCode(HartRspContext& ctx, RspCodeList own);

// For parsers that only translate the code into a text: sets the text of a listed code.
void SetListedRspText(HartRspContext& ctx, RspCodeList own);
