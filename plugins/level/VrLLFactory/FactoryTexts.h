#pragma once

#include <QString>

// Text id of section "LLFactory": the language file's text, else this library's English text.
QString FactoryText(int id);
