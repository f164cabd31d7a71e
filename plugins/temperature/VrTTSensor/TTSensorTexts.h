#pragma once

#include <QString>

// Text id of section "TTSen": the language file's text, else this library's English text.
QString TTSensorText(int id);
