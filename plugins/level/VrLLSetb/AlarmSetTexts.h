#pragma once

#include <QString>

// Text id of section "LLAlarmSet": the language file's text, else this library's English text.
QString AlarmSetText(int id);
