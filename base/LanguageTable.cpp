/*
 * Holds the fixed list of languages with their ids, display names, file stems, code pages and
 * charset names, and finds a row by id or by stem. Both searches walk the table from the front and
 * return a row index, which a caller may use on kLanguageTable only after ruling out -1. The data
 * is constant, so the searches share no changing state.
 */
#include "base/LanguageTable.h"

// The bound fixes the row count: a row beyond kLanguageCount fails to compile, while a missing one
// leaves a zero-filled row with null string pointers, so change both together. Ids and stems are
// unique here, but names are not: "spanish" and "french" each stand on two rows and some names are
// empty, so a name cannot serve as a key.
const LanguageRow kLanguageTable[kLanguageCount] = {
    {14337, u"", u"ar_AE", 1256, u"windows-1256"},
    {1069, u"", u"ba_BA", 1252, u"windows-1252"},
    {1026, u"hun", u"bg_BG", 1251, u"windows-1251"},
    {1027, u"", u"ca_ES", 1252, u"windows-1252"},
    {1029, u"czech", u"cz_CZ", 1250, u"windows-1250"},
    {1030, u"danish", u"da_DK", 1252, u"windows-1252"},
    {1031, u"german", u"de_DE", 1252, u"windows-1252"},
    {1032, u"greek", u"el_GR", 1253, u"windows-1253"},
    {1033, u"English", u"en_US", 1252, u"windows-1252"},
    {1034, u"spanish", u"es_ES_T", 1252, u"windows-1252"},
    {2305, u"spanish", u"es_AS", 1252, u"windows-1252"},
    {2306, u"", u"va_ES", 1252, u"windows-1252"},
    {2307, u"", u"va_ES_RACV", 1252, u"windows-1252"},
    {1061, u"", u"et_EE", 1257, u"windows-1257"},
    {1065, u"farsi", u"fa_IR", 1256, u"windows-1256"},
    {1035, u"finnish", u"fi_FI", 1252, u"windows-1252"},
    {1036, u"french", u"fr_FR", 1252, u"windows-1252"},
    {1150, u"french", u"fr_BR", 1252, u"windows-1252"},
    {1110, u"", u"gl_ES", 1252, u"windows-1252"},
    {1037, u"", u"he_IL", 1255, u"windows-1255"},
    {1038, u"hungarian", u"hu_HU", 1250, u"windows-1250"},
    {1040, u"italian", u"it_IT", 1252, u"windows-1252"},
    {1041, u"japanese", u"jp_JP", 932, u"shift_jis"},
    {1042, u"korean", u"ko_KR", 949, u"euc-kr"},
    {1063, u"", u"lt_LT", 1257, u"windows-1257"},
    {1062, u"", u"lv_LV", 1257, u"windows-1257"},
    {1082, u"mt", u"mt_MT", 1254, u"windows-1254"},
    {1044, u"nor", u"nb_NO", 1252, u"windows-1252"},
    {2068, u"non", u"nn_NO", 1252, u"windows-1252"},
    {1043, u"dutch", u"nl_NL", 1252, u"windows-1252"},
    {1045, u"polish", u"pl_PL", 1250, u"windows-1250"},
    {1046, u"ptb", u"pt_BR", 1252, u"windows-1252"},
    {2070, u"ptg", u"pt_PT", 1252, u"windows-1252"},
    {1048, u"", u"ro_RO", 1250, u"windows-1250"},
    {1049, u"Русский", u"ru_RU", 1251, u"windows-1251"},
    {1060, u"slovak", u"sl_SI", 1250, u"windows-1250"},
    {1052, u"", u"sq_AL", 1252, u"windows-1252"},
    {1053, u"swedish", u"sv_SE", 1252, u"windows-1252"},
    {1055, u"turkish", u"tr_TR", 1254, u"windows-1254"},
    {1058, u"", u"ua_UA", 1251, u"windows-1251"},
    {2052, u"简体中文", u"zh_CN", 936, u"gb2312"},
    {1028, u"繁體中文", u"zh_TW", 950, u"big5"},
    {1066, u"", u"vi_VN", 1258, u"windows-1258"},
    {1152, u"", u"ug_CN", 1256, u"windows-1256"},
};

int FindLanguageRowById(WORD id)
{
    for (std::size_t i = 0; i < kLanguageCount; ++i)
        if (kLanguageTable[i].id == id)
            return int(i);
    return -1;
}

int FindLanguageRowByStem(const QString& stem)
{
    // The whole stem must match: "EN_us" gives index 8, while "es_ES" gives -1 because the row
    // holds "es_ES_T".
    for (std::size_t i = 0; i < kLanguageCount; ++i)
        if (stem.compare(QString::fromUtf16(kLanguageTable[i].fileStem), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}
