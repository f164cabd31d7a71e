#pragma once

#include <QString>

namespace platform {

// The folder of the running executable, with a trailing '/'. Settings, language files, OEM files
// and plug-ins live below it, never below the current directory.
QString ProgramFolder();

// Points ProgramFolder() elsewhere (tests, and the demo run's own program folder); an empty path
// restores the executable's folder.
void SetProgramFolder(const QString& folder);

} // namespace platform
