#pragma once

// Gives the link (Fieldlink) what it asks of the program: texts from the language files, which
// ports are USB adapters, the notice of a removed USB adapter and the posting of window messages.

void InstallLinkServices();
