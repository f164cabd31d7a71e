#pragma once

#include "PTSpecIds.h"

#include "platform/DialogTemplate.h"

namespace ptspec {

// Template 10000 of the build; for the user-unit build under language 1049, template 10001, which
// holds the same controls but keeps the user unit, the X-Y table and "Save as default" hidden.
const platform::DialogTemplate& PTSpecTemplate(Build build, bool language1049 = false);

} // namespace ptspec
