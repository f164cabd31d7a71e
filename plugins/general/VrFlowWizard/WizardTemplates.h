#pragma once

#include "platform/DialogTemplate.h"

// The wizard page (3000) and its four steps: primary element and fluid (3001), fluid
// composition (3003), element data and conditions (3002), fuel-gas property tables (3004).
namespace wizard {

inline constexpr int IdPrevious = 3000;
inline constexpr int IdNext = 3001;
inline constexpr int IdWorkArea = 3002;

const platform::DialogTemplate& PageTemplate();
const platform::DialogTemplate& Step1Template();
const platform::DialogTemplate& Step2Template();
const platform::DialogTemplate& Step3Template();
const platform::DialogTemplate& Step4Template();

} // namespace wizard
