#pragma once

#include <QString>

// Text id of section "PushCycle": the language file's text, else this library's English text.
QString PushCycleText(int id);
// Text id of section "TTSpec" (the burst mode choices).
QString BurstModeText(int id);
