#pragma once

#include <QString>

// Text id of section "LLSensor": the language file's text, else this library's English text.
QString SensorText(int id);
