#pragma once

// The built-in table of the languages the program knows, in the order they are offered.

#include "platform/WinTypes.h"

#include <QString>

#include <cstddef>

// One language as GetSupportedLang hands it out.
struct SLanguage {
    WORD wLangID = 0;     // Windows language id (LCID)
    QString pszName;      // name shown in the language dialog (may be empty)
    int bSupported = 0;   // 1 once the language is offered
    QString pszFileStem;  // file name stem in the lang folder
    UINT nCodePage = 0;   // ANSI code page of the language
    QString pszCharset;   // charset name, kept with the row
};

struct LanguageRow {
    WORD id;
    const char16_t* name;
    const char16_t* fileStem;
    UINT codePage;
    const char16_t* charset;
};

constexpr WORD kEnglishLangId = 1033;
constexpr std::size_t kLanguageCount = 44;

extern const LanguageRow kLanguageTable[kLanguageCount];

// Index of the first row with that id or (ignoring case) that file stem; -1 when none.
int FindLanguageRowById(WORD id);
int FindLanguageRowByStem(const QString& stem);
