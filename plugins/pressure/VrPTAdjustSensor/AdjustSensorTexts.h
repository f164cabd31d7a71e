#pragma once

#include <QString>

// A text of section "PTSen": the language file's, else this library's English text.
QString SenText(int id);
