#pragma once

// Edition switches of VrSetting.ini in the program folder, read anew at every call (default 0,
// nonzero meaning on). They restrict the offered languages and change a few pages.

#include "platform/Profile.h"
#include "platform/ProgramFolder.h"

inline QString EditionSettingsFile()
{
    return platform::ProgramFolder() + QStringLiteral("VrSetting.ini");
}

inline int IsRussianEdition()
{
    return platform::GetPrivateProfileInt(QStringLiteral("Russian"), QStringLiteral("RU"), 0,
                                          EditionSettingsFile());
}

inline int IsRussianUserEdition()
{
    return platform::GetPrivateProfileInt(QStringLiteral("Russian"), QStringLiteral("User"), 0,
                                          EditionSettingsFile());
}

inline int IsIndiaEdition()
{
    return platform::GetPrivateProfileInt(QStringLiteral("India"), QStringLiteral("India"), 0,
                                          EditionSettingsFile());
}
