#pragma once

#include "platform/WinTypes.h"

class HartRspContext;

// A response parser: stores one answer's data (the bytes after the status bytes, and after the
// command number of an expanded command) in the records through its context. Its byte is not used.
using HartRspParser = BYTE (*)(HartRspContext& ctx, const BYTE* data, BYTE count);
