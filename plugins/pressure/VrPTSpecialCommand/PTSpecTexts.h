#pragma once

#include <QString>

// Text id of this build's section ("PTSpecModified" or "PTSpec"): the language file's text, else
// this module's English text.
QString PTSpecText(int id);
// An EU value that is no number (section "RX4491").
QString EuInvalidText();
