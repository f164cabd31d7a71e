/*
 * Checks how GetMfgIDandDevType turns a manufacturer code, a device type and an identification
 * word into two names. The device-type name follows from the code pair alone, while the
 * manufacturer name also depends on the identification. Two reference lists hold the expected
 * names; one test walks the device types and expects their names, another sweeps the remaining
 * types and expects "Undefined". Every call goes through Names, which returns the manufacturer
 * name first and the device-type name second.
 */
#include "global/MfgNames.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Under this identification a listed manufacturer code gives its name from the list; with the code
// itself or 0 as identification, the same manufacturer is "Undefined".
constexpr WORD kNamedId = 0x601E;
// This identification puts our own name in place of the manufacturer's, whatever the code, even
// for unlisted ones such as 0 and 250. The device-type name is still looked up from the code pair.
constexpr WORD kOwnId = 0x61D2;

// The code is an int for readable rows and is narrowed to BYTE in Names, so it must stay within 0
// to 255. Names are compared exactly, including case and underscores.
struct Manufacturer { int code; const char* name; };
// The key is the pair of mfg and type: type 1 occurs under many manufacturers with different
// names. The name is no key, since 38/17 and 38/19 share one.
struct DeviceType { int mfg; int type; const char* name; };

// The published list: every manufacturer and every named device type.
const Manufacturer kManufacturers[] = {
    {10, "BROOKS_INSTRUMENT"},
    {14, "DELTA"},
    {17, "ENDRESS_HAUSER"},
    {18, "BAILEY_FISCHER_AND_PORTER"},
    {19, "FISHER_CONTROLS"},
    {20, "FOXBORO"},
    {21, "FUJI"},
    {22, "HARTMANN_BRAUN"},
    {23, "HONEYWELL"},
    {25, "KayBay_Sensail"},
    {26, "KENT"},
    {31, "MICRO_MOTION"},
    {32, "MOORE_INDUSTRIES"},
    {33, "MOORE_PRODUCTS"},
    {38, "Rosemount"},
    {39, "PEEK_MEASUREMENT"},
    {40, "Schlumberger"},
    {42, "SIEMENS"},
    {44, "TOSHIBA"},
    {46, "ROSEMOUNT_ANALYTICAL"},
    {47, "VALMET"},
    {48, "FLOWSERVE"},
    {50, "VIATRAN"},
    {54, "YAMATAKE_HONEYWELL"},
    {55, "YOKOGAWA"},
    {58, "EXAC"},
    {59, "KDG_MOBREY"},
    {61, "PRINCO"},
    {62, "SMAR"},
    {63, "ECKARDT"},
    {66, "SAMSON"},
    {69, "Brenmar"},
    {77, "WESTLOCK_CONTROLS"},
    {78, "DREXELBROOK"},
    {79, "SAAB_TANK_CONTROL"},
    {82, "DRAEGER"},
    {86, "MAGNETROL"},
    {87, "NELES_JAMESBURY"},
    {88, "MILLTRONICS"},
    {90, "ANDERSON"},
    {91, "INOR"},
    {92, "ROBERTSHAW"},
    {94, "ACCUTECH"},
    {97, "KNICK"},
    {101, "MASONEILAN"},
    {102, "BESTA"},
    {103, "OHMART"},
    {104, "Harold_Beck_and_Sons"},
    {107, "WIKA"},
    {108, "BOPP_AND_REUTHER_HEINRICHS"},
    {109, "PR_ELECTRONICS"},
    {113, "apparatebau_hundsbach"},
    {114, "DYNISCO"},
    {120, "BURKERT"},
    {124, "GLI"},
    {126, "PMC"},
    {127, "LABOM"},
    {129, "TURBO"},
    {131, "SMC"},
    {133, "HuaKong"},
    {141, "RUEGER"},
    {163, "BRICON"},
    {246, "ChuanYi"},
};

// Serves two tests: its rows are the names to expect, and also the exceptions in the sweep for
// "Undefined". A new device type of a listed manufacturer therefore needs a row here, or the sweep
// fails; a row without a matching name in the lookup fails the test of listed types. Manufacturer
// 69 has no rows, as its types are tested separately.
const DeviceType kDeviceTypes[] = {
    {10, 1, "TRI20"},
    {10, 2, "38XXVA"},
    {10, 3, "99XX_OVAL"},
    {14, 1, "HT"},
    {17, 3, "FMU860"},
    {17, 4, "FMU861"},
    {17, 5, "FMU862"},
    {17, 6, "FMR130"},
    {17, 7, "CERABS"},
    {17, 8, "FEC12"},
    {17, 9, "DELTBS"},
    {17, 10, "FMU231"},
    {17, 11, "DELTAPS"},
    {17, 12, "FMR_23X"},
    {17, 13, "FMP_200"},
    {17, 14, "CERABM"},
    {17, 50, "PROMAG33"},
    {17, 51, "PROWIRL70"},
    {17, 52, "PROMASS63"},
    {17, 53, "PROMAG39"},
    {17, 54, "PROMAG35S"},
    {17, 55, "PROWIRL77"},
    {17, 57, "PROMASS60"},
    {17, 58, "PROSON_F"},
    {17, 100, "AT70"},
    {17, 120, "TMD832"},
    {17, 121, "TMD_833"},
    {17, 124, "TMD_842"},
    {17, 140, "MYPRO_PH"},
    {17, 141, "MYPRO_LFC"},
    {17, 181, "NMT530"},
    {17, 255, "FIELDTEST"},
    {18, 7, "50XM2000"},
    {18, 8, "50XE4000"},
    {18, 14, "50VT1000"},
    {18, 15, "50VM1000"},
    {18, 25, "50XM1000"},
    {18, 26, "50SM1000"},
    {18, 66, "PTH"},
    {19, 1, "DT4000"},
    {19, 2, "DVC5000"},
    {19, 4, "DLC3000"},
    {20, 41, "IMT25"},
    {20, 46, "IA_PRESSURE"},
    {20, 51, "ITVORTEX"},
    {21, 1, "FCX"},
    {22, 3, "TEU471"},
    {22, 4, "TEU421"},
    {22, 5, "TEU211"},
    {22, 6, "TS11"},
    {22, 133, "AS800"},
    {23, 1, "ST_3000"},
    {23, 3, "HWFLOW"},
    {23, 4, "STT_250"},
    {25, 8, "4050"},
    {25, 9, "3680"},
    {25, 10, "4790"},
    {26, 1, "KSX"},
    {26, 2, "PX"},
    {26, 8, "KST"},
    {26, 10, "658T"},
    {26, 12, "653S"},
    {26, 16, "VALVE"},
    {26, 24, "FLOW"},
    {26, 32, "LEVEL"},
    {31, 7, "9712"},
    {31, 20, "9720"},
    {31, 21, "9739"},
    {31, 30, "9701"},
    {32, 1, "TRZ"},
    {32, 3, "THZ"},
    {33, 1, "340_A"},
    {33, 2, "340_B"},
    {33, 3, "344"},
    {33, 5, "341"},
    {33, 6, "340_A2"},
    {33, 10, "340_S"},
    {33, 11, "343"},
    {33, 12, "760_D"},
    {33, 13, "345"},
    {38, 1, "pressure_3051"},
    {38, 2, "temperature_3044"},
    {38, 3, "pressure_1151s"},
    {38, 4, "mag_flow_8712"},
    {38, 5, "pressure_2001"},
    {38, 6, "pressure_3051c"},
    {38, 11, "pressure_3001l"},
    {38, 12, "mag_flow_8712H"},
    {38, 13, "temperature_3044C"},
    {38, 14, "pressure_3001c"},
    {38, 15, "pressure_3051cl"},
    {38, 16, "FLW_8800"},
    {38, 17, "HTG_3202"},
    {38, 18, "PRS_1152S"},
    {38, 19, "HTG_3202"},
    {38, 20, "PRS_3001S"},
    {38, 21, "MLT_3095"},
    {38, 22, "MV_3095"},
    {38, 23, "TMP_544"},
    {38, 24, "TMP_644"},
    {38, 25, "TMP_3144"},
    {38, 26, "TMP_3244"},
    {38, 27, "LVL_3700"},
    {38, 28, "LVL_3750"},
    {38, 29, "TRI_LOOP"},
    {38, 30, "C_3095"},
    {38, 31, "MM_3095"},
    {38, 32, "TNK_3701"},
    {38, 33, "LVL_3300"},
    {38, 34, "ASU_3702"},
    {38, 35, "2088"},
    {38, 36, "ProBar"},
    {38, 39, "2090"},
    {38, 40, "ProBar_UC"},
    {38, 128, "Universal"},
    {39, 0, "FD900"},
    {40, 1, "NEXGEN"},
    {42, 1, "SIEMENS_MICRO_K"},
    {42, 2, "SITRANS_L"},
    {42, 3, "SIPAN_PH"},
    {42, 4, "SITRANS_F"},
    {42, 5, "SIPAN_LF"},
    {42, 6, "SIPAN_O2"},
    {42, 10, "STN_P_HS"},
    {42, 11, "STN_P_DS"},
    {42, 12, "STN_P_ES"},
    {42, 13, "STN_P_MS"},
    {42, 15, "SITRANS_T_2K"},
    {42, 18, "STN_TK_H"},
    {42, 21, "SIPART_PS2"},
    {44, 2, "AP3100"},
    {44, 3, "AP3110"},
    {44, 4, "AP3120"},
    {44, 5, "AP3140"},
    {44, 6, "AP3150"},
    {44, 7, "AP3170"},
    {44, 8, "AP3180"},
    {44, 9, "AP3190"},
    {44, 10, "LF220"},
    {46, 6, "1181pH"},
    {46, 7, "1181Cond"},
    {46, 12, "OXT_4000"},
    {46, 13, "WC_3000"},
    {46, 14, "3081FG"},
    {46, 15, "OPM_2000R"},
    {46, 20, "3081pH"},
    {46, 21, "3081Cond"},
    {46, 22, "3081_81C"},
    {46, 23, "3081_81T"},
    {46, 80, "Model_54pH"},
    {46, 81, "Model_54eC"},
    {47, 1, "PSMART"},
    {47, 60, "SMARTPULP"},
    {47, 62, "MCAi"},
    {48, 1, "LGX_1200"},
    {48, 2, "KM_C2100"},
    {50, 1, "970"},
    {54, 1, "YHWFLOW"},
    {54, 2, "YPRESS"},
    {55, 1, "YEWFLO"},
    {55, 2, "YT_200"},
    {55, 3, "UNICOM"},
    {55, 4, "EJA"},
    {55, 5, "ADMAG_AE"},
    {55, 6, "AM_11"},
    {55, 8, "ADMAG_SE"},
    {55, 9, "YTA"},
    {55, 10, "YTA70E"},
    {55, 21, "PH_202"},
    {55, 22, "SC202"},
    {55, 64, "ROTAMASS"},
    {58, 211, "8320"},
    {58, 212, "SX5100"},
    {59, 19, "4301"},
    {59, 20, "3301"},
    {59, 21, "MSP100"},
    {59, 41, "MLT100"},
    {61, 1, "L4610"},
    {62, 1, "LD_301"},
    {62, 2, "TT_301"},
    {63, 1, "TSV_175"},
    {63, 2, "DMU_130"},
    {63, 3, "TI_20"},
    {63, 4, "SRD_991"},
    {63, 5, "DMU_140"},
    {66, 249, "3780"},
    {77, 1, "ICOT"},
    {78, 2, "UNIVERSAL"},
    {79, 239, "TR_PRO"},
    {82, 215, "POLYTRON2"},
    {82, 237, "PLT_IR"},
    {86, 237, "MODEL_805"},
    {86, 238, "MODEL_705"},
    {86, 239, "SMARTEZ"},
    {87, 238, "ND_800_PT"},
    {87, 239, "ND_800"},
    {88, 200, "86x_PROBE"},
    {90, 200, "ANDRSN1"},
    {91, 239, "MESO"},
    {92, 200, "EXCALIBUR_7000"},
    {94, 239, "AI1500"},
    {97, 233, "2211CondI"},
    {97, 234, "2211Cond"},
    {97, 235, "2211PH"},
    {101, 100, "HDLT"},
    {101, 200, "SVI"},
    {102, 239, "CLS420"},
    {103, 224, "XMTR"},
    {104, 1, "ESR_D"},
    {107, 239, "T32H"},
    {108, 235, "UMC_2"},
    {108, 236, "ES"},
    {108, 237, "VTX"},
    {108, 239, "UST"},
    {109, 239, "PR5335"},
    {113, 238, "MT_115"},
    {114, 224, "IPX"},
    {120, 239, "8630"},
    {124, 238, "M33_53P"},
    {124, 239, "M33_53C"},
    {126, 224, "SMT_EL"},
    {127, 224, "IPX"},
    {129, 127, "INTERMAG"},
    {131, 239, "F793_E701"},
    {133, 84, "YD_TMP"},
    {133, 85, "NB_PRS"},
    {133, 86, "XY_PRS"},
    {133, 87, "CY_FLT"},
    {133, 88, "WA_PRS"},
    {133, 89, "TB_MTF"},
    {133, 90, "BG_FLT"},
    {133, 91, "RSD_ACT"},
    {133, 92, "TH_TMP"},
    {133, 93, "ZH_PRS"},
    {133, 94, "SSK_PRS"},
    {133, 95, "COM_PRS"},
    {133, 96, "ZY_PH"},
    {133, 97, "ZY_COND"},
    {133, 98, "TB_FM"},
    {133, 99, "TB_UTD"},
    {133, 116, "3151TC"},
    {133, 117, "CDS_3151"},
    {133, 118, "1151KTS"},
    {133, 119, "1151KM_L"},
    {133, 122, "PRS_JC"},
    {133, 123, "CDS_3251"},
    {133, 124, "PRS_OIL"},
    {133, 125, "1151"},
    {133, 127, "TMP"},
    {141, 1, "S95_HRT"},
    {163, 116, "LL_LSIII"},
    {163, 117, "HB_HB3000"},
    {163, 118, "TY_TY1151"},
    {163, 119, "ZY_FSB"},
    {163, 120, "ZY_FDB"},
    {163, 121, "TK_WRNHX-240"},
    {163, 122, "TK_TY1151DP5H22CM3"},
    {163, 123, "SZ_BWQ"},
    {163, 124, "SZ_SH1151"},
    {163, 125, "CY_HVP3000"},
    {163, 126, "CY_HBW"},
    {163, 127, "CY_PDS"},
    {246, 1, "CY_PRS"},
    {246, 2, "CY_TMP"},
    {246, 4, "CY_CLV"},
};

// Calls the lookup with codes narrowed to BYTE, so callers can pass plain ints from tables and
// loops. The third argument is the same 0xABCD in every call, so no test here shows an effect of
// it; only the identification in mfgId varies.
std::pair<QString, QString> Names(int mfg, int type, WORD mfgId)
{
    // Both outputs start with a text that no test expects, so a path that leaves one unassigned
    // shows up as a failure instead of passing as an empty string.
    QString mfgName = "stale";
    QString typeName = "stale";
    GetMfgIDandDevType(static_cast<BYTE>(mfg), static_cast<BYTE>(type), 0xABCD, mfgId, mfgName,
                       typeName);
    return {mfgName, typeName};
}

TEST(MfgNames, EveryListedDeviceTypeIsNamed)
{
    // Each row is looked up twice, first under kNamedId and then with the bare manufacturer code
    // as identification. Only the device-type name is compared, because the second call does not
    // yield the manufacturer's name.
    for (const DeviceType& d : kDeviceTypes) {
        const auto [mfg, type] = Names(d.mfg, d.type, kNamedId);
        EXPECT_EQ(type, d.name) << d.mfg << "/" << d.type;
        // Short identities keep the device-type name but lose the manufacturer's.
        EXPECT_EQ(Names(d.mfg, d.type, static_cast<WORD>(d.mfg)).second, d.name);
    }
}

TEST(MfgNames, EveryManufacturerIsNamedOnlyForTheNamedIdentification)
{
    for (const Manufacturer& m : kManufacturers) {
        // Type 0xFE has no row in kDeviceTypes, so it serves as a neutral filler while only the
        // manufacturer name is examined.
        EXPECT_EQ(Names(m.code, 0xFE, kNamedId).first, m.name) << m.code;
        // The identification is the manufacturer's own code with a zero high byte, for example
        // 0x0026 for 38. Being consistent with the code is not enough to get the name.
        EXPECT_EQ(Names(m.code, 0xFE, static_cast<WORD>(m.code)).first, "Undefined") << m.code;
        EXPECT_EQ(Names(m.code, 0xFE, 0).first, "Undefined") << m.code;
        // The same listed code that gave its own name under kNamedId now gives ours, so this
        // identification takes precedence over the list.
        EXPECT_EQ(Names(m.code, 0xFE, kOwnId).first, "PELVAR") << m.code;
    }
}

TEST(MfgNames, UnlistedDeviceTypesAreUndefined)
{
    // Collects the named pairs so that the sweep below can skip them with a quick lookup.
    std::set<std::pair<int, int>> listed;
    for (const DeviceType& d : kDeviceTypes)
        listed.insert({d.mfg, d.type});
    for (const Manufacturer& m : kManufacturers) {
        // Starts at 0 because that is a usable type, as 39/0 shows, and runs through 255. The
        // counter is an int, since a BYTE would wrap from 255 to 0 and the loop would not end.
        for (int type = 0; type < 256; ++type) {
            // Manufacturer 69 is left out because it does have named types, but none of them are
            // in kDeviceTypes; without this exception the sweep would report them as failures.
            if (listed.count({m.code, type}) || m.code == 69)
                continue;
            EXPECT_EQ(Names(m.code, type, kNamedId).second, "Undefined") << m.code << "/" << type;
        }
    }
}

TEST(MfgNames, DocumentedCases)
{
    struct Case { int mfg; int type; WORD id; const char* mfgName; const char* typeName; };
    // The pair 38/6 appears under three identifications: its device-type name stays the same while
    // the manufacturer name changes each time. 38/7 and 19/3 are gaps between named types, 39/0
    // and 17/255 sit at the two ends of the type range, and 0 and 250 are codes without a
    // manufacturer.
    const Case cases[] = {
        {38, 6, 0x601E, "Rosemount", "pressure_3051c"},
        {38, 6, 0x0026, "Undefined", "pressure_3051c"},
        {38, 7, 0x601E, "Rosemount", "Undefined"},
        {19, 4, 0x601E, "FISHER_CONTROLS", "DLC3000"},
        {19, 3, 0x601E, "FISHER_CONTROLS", "Undefined"},
        {39, 0, 0x601E, "PEEK_MEASUREMENT", "FD900"},
        {39, 1, 0x601E, "PEEK_MEASUREMENT", "Undefined"},
        {0, 0, 0x601E, "Undefined", "Undefined"},
        {250, 1, 0x601E, "Undefined", "Undefined"},
        {0, 0, 0x61D2, "PELVAR", "Undefined"},
        {250, 1, 0x61D2, "PELVAR", "Undefined"},
        {38, 6, 0x61D2, "PELVAR", "pressure_3051c"},
        {17, 255, 0x601E, "ENDRESS_HAUSER", "FIELDTEST"},
        {38, 17, 0x601E, "Rosemount", "HTG_3202"},
        {38, 19, 0x601E, "Rosemount", "HTG_3202"},
    };
    for (const Case& c : cases) {
        const auto [mfg, type] = Names(c.mfg, c.type, c.id);
        EXPECT_EQ(mfg, c.mfgName) << c.mfg << "/" << c.type;
        EXPECT_EQ(type, c.typeName) << c.mfg << "/" << c.type;
    }
    // The codes above 246, the last in the list, have neither a manufacturer name nor a name for
    // type 1. An int counter is needed here too, because the range ends at 255.
    for (int code = 247; code <= 255; ++code)
        EXPECT_EQ(Names(code, 1, kNamedId), std::make_pair(QString("Undefined"), QString("Undefined")));
}

TEST(MfgNames, OwnEntriesNameTheirModels)
{
    // For these types the test demands only that some name exists, not which one, so rewording a
    // name does not break it. The manufacturer name is compared exactly.
    const int brenmarTypes[] = {243, 244, 245, 246, 247, 248, 249, 253};
    for (int type : brenmarTypes) {
        const auto [mfg, name] = Names(69, type, kNamedId);
        EXPECT_EQ(mfg, "Brenmar");
        EXPECT_NE(name, "Undefined") << type;
    }
    // Type 250 lies in the gap between 249 and 253, which shows that the names belong to single
    // types and not to the whole range.
    EXPECT_EQ(Names(69, 250, kNamedId).second, "Undefined");

    // Our own later models, by type code: the high byte as maker code, the low as device type.
    const std::pair<WORD, const char*> ownModels[] = {
        {0xE0B3, "PT"}, {0xE2E1, "RX4471"}, {0xE2E2, "RX4481"}, {0xE3D0, "ZV718"}, {0xE40B, "ZV718-R"},
        {0xE185, "RX4491"}, {0xE4A7, "TT2"},
        {0xE635, "ZV718V3"},
    };
    // Each word is split into the two codes the lookup takes: 0xE2E1 becomes manufacturer 0xE2
    // (226) and type 0xE1 (225). 0xE2 carries two models, so the low byte is needed to tell them
    // apart.
    for (const auto& [typeCode, model] : ownModels) {
        // The high bytes lie between 224 and 230 and have no row in kManufacturers. They give our
        // own name even under kNamedId, so that name does not depend on kOwnId alone.
        EXPECT_EQ(Names(typeCode >> 8, typeCode & 0xFF, kNamedId), std::make_pair(QString("PELVAR"), QString(model)))
            << std::hex << typeCode;
        // The high byte alone, such as 0x00E2, is passed as identification here. Only the model is
        // compared, in line with the rule for listed device types that the type name does not
        // depend on the identification.
        EXPECT_EQ(Names(typeCode >> 8, typeCode & 0xFF, typeCode >> 8).second, model) << "a short identity keeps the model";
    }
}

} // namespace
