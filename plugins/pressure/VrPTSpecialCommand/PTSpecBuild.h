#pragma once

// Which build this module is: each of the two plug-ins compiles the same sources with
// PTSPEC_USER_UNIT_BUILD set to 1 (user-unit build) or 0 (display build).

#include "PTSpecIds.h"

#ifndef PTSPEC_USER_UNIT_BUILD
#error "PTSPEC_USER_UNIT_BUILD must be set by the module's build"
#endif

namespace ptspec {

inline constexpr Build kThisBuild = PTSPEC_USER_UNIT_BUILD ? Build::UserUnit : Build::Display;

} // namespace ptspec
