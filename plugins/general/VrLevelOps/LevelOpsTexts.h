#pragma once

#include <QString>

// Text id of section "LevelOps": the language file's text, else this library's English text.
QString LevelOpsText(int id);
