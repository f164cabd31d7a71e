#pragma once

#include <QString>

// Text id of section "LLAlarmView": the language file's text, else this library's English text.
QString AlarmViewText(int id);
