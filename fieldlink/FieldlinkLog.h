#pragma once

#include "base/logger/Logger.h"

// Fieldlink's own logger (prefix "HartCommucation"); its trace lines are written at level 5.
inline CLog& FieldlinkLog()
{
    return ModuleLog();
}
