// The device-type to plug-in table: every row, with its revision, product-type, type-code and
// edition branches.

#include "app/PluginTable.h"

#include <gtest/gtest.h>

namespace {

// One row of the table test. The label goes into the failure message because all rows run inside
// one test, and some share a result: "ZV736 sw20" and "ZV736 sw11" expect the same eight files.
struct Case {
    const char* label;
    PluginTableInput in;
    // Compared with the built list element by element, so the order, number and letter case of the
    // names all count. An empty list is an expectation too: the input gets no files, as in "ZV736
    // sw10".
    QStringList files;
};

// Builds an input from a table name and short key/value pairs, so that a row states just the
// fields its branch turns on: In("RX4491.ini", {{"rev", 1}, {"sw", 15}}) sets the name,
// deviceRevision 1 and softwareRevision 15. The pairs are read before the function returns, so the
// caller may pass temporary braces.
PluginTableInput In(const char* name, std::initializer_list<std::pair<const char*, int>> set = {})
{
    // A field without a pair keeps the value it starts with here, and the rows that pass a name
    // alone depend on that value.
    PluginTableInput in;
    in.configName = QString::fromLatin1(name);
    for (const auto& [key, value] : set) {
        // A std::string makes the comparisons below go by content; == between two const char
        // pointers would compare addresses.
        const std::string k = key;
        // WORD keeps sixteen bits and BYTE eight, so 0xE0B3 fits a type whole, while a rev, sw or
        // pt above 255 would wrap, 0x158 becoming 0x58. A key that matches no branch changes
        // nothing, so a new field needs its own branch here before a row can set it.
        if (k == "type") in.typeCode = WORD(value);
        else if (k == "rev") in.deviceRevision = BYTE(value);
        else if (k == "sw") in.softwareRevision = BYTE(value);
        else if (k == "pt") in.productType = BYTE(value);
        else if (k == "ru") in.russianEdition = value;
        else if (k == "user") in.russianUserEdition = value;
        else if (k == "prod") in.productionEdition = value;
        else if (k == "rup") in.russianProductType = value;
    }
    return in;
}

const QString C = "VrTTCalibrateCurrentImproved.dll";
// Often directly after C, but the meterMVT.ini row has four files between them, so the two cannot
// become one shared tail. The meterHN630.ini and Brenmar.ini lists go without it.
const QString S = "VrPTScanDevice.dll";

// Builds the rows inside a function that the test calls, so C and S are already constructed when
// the lists copy them.
std::vector<Case> Cases()
{
    // Shared by meterZV718.ini at revision 2 and by the WBX and KSF names, whose rows use
    // revisions 1 and 0 to show that the revision does not matter there. The MERAK_ZV736 row for
    // sw 21 is written out because it lacks ActuSet.dll.
    const QStringList zv718v29 = {"VrZV718TemperatureV29.dll", "VrZV718SensorV29.dll", "ActuSet.dll",
                                  "VrPTLiner2017RXu.dll", C, S};
    // The four files that end every RX4491.ini list. The rows put their own files in front with +,
    // which keeps the order: two files and this tail make six, while revision 4 has no sensor file
    // and ends up with five.
    const QStringList rxTail = {C, S, "VrZV718ShowWinItem.dll", "VrPTLiner2017RXuMultiChannel.dll"};
    // Where a number decides, rows sit on both sides of the limit. RX4491.ini changes files
    // between sw 18 and 19 for product type 0x58, and between sw 14 and 15 for revision 1.
    // MERAK_ZV736 needs four rows: 10 gives nothing, 11 and 20 are the two ends of one list, and
    // 21 starts another. Other rows show which field wins: J904 with pt 0xAA gets no ActuForm file
    // although rup is 1, and KWX5530_OLD at revision 5 still gets the revision 1 files of KWX5530.
    // A new branch needs its rows here.
    return {
        {"PT other type", In("meterPT.ini", {{"type", 0xE71B}}),
         {"VrPTConfig.dll", C, "VrTemp9Qvr.dll", "VrPTCalibratePress.dll", S, "VrPTSpecialCommandModified.dll",
          "VrSensorSheet.dll"}},
        {"PT E0B3 not production", In("meterPT.ini", {{"type", 0xE0B3}}),
         {"VrPTConfig.dll", C, S, "VrPTSpecialCommandModified.dll", "VrSensorSheet.dll"}},
        {"PT E0B3 production pt1", In("meterPT.ini", {{"type", 0xE0B3}, {"prod", 1}, {"pt", 1}}),
         {"VrPTConfig.dll", C, "VrPTCalibratePress.dll", "VrTemp9Qvr.dll", S, "VrPTSpecialCommandModified.dll",
          "VrSensorSheetSingle.dll"}},
        {"PT russian user", In("meterPT.ini", {{"type", 0xE0B3}, {"ru", 1}, {"user", 1}, {"pt", 1}}),
         {"VrPTConfig.dll", C, S, "VrPTSpecialCommandModified.dll"}},
        {"PT russian only", In("meterPT.ini", {{"type", 0xE0B3}, {"ru", 1}}),
         {"VrPTConfig.dll", C, S, "VrPTSpecialCommandModified.dll", "VrSensorSheet.dll"}},
        {"Totalizer", In("Totalizer.ini"), {"Totalizer.dll", S}},
        {"PTImproved", In("meterPTImproved.ini"),
         {"VrPTConfig.dll", C, "VrTemp9QvrImproved.dll", "VrPTCalibratePressImproved.dll", "VrPTAdjustSensor.dll", S,
          "VrPTSpecialCommand.dll", "VrPTPrecisionTest.dll"}},
        {"PT9Q", In("meterPT9Q.ini"),
         {"VrPTConfig.dll", C, "VrTemp9Q.dll", "VrPTCalibratePress.dll", "VrPTAdjustSensor.dll", S,
          "VrPTSpecialCommand.dll"}},
        {"MVT", In("meterMVT.ini"),
         {"VrPTConfig.dll", C, "VrPTCalibrateTemperture.dll", "VrPT2CalibrateTemperture.dll", "VrPTCalibratePress.dll",
          "VrPTAdjustSensor.dll", S, "VrPTSpecialCommand.dll", "VrFlowWizard.dll", "VrProcPanel.dll",
          "VrFlowPanel.dll"}},
        {"PT2", In("meterPT2.ini"),
         {"VrPTConfig.dll", C, "VrPT2CalibrateTemperture.dll", "VrPTCalibratePress.dll", S,
          "VrPTSpecialCommandModified.dll", "VrSensorSheet.dll"}},
        {"PT2 russian user", In("meterPT2.ini", {{"ru", 1}, {"user", 1}}),
         {"VrPTConfig.dll", C, "VrPTCalibratePress.dll", S, "VrPTSpecialCommandModified.dll"}},
        {"PT2Improved", In("meterPT2Improved.ini"),
         {"VrPTConfig.dll", C, "VrRX4481.dll", "VrPTCalibratePressImproved.dll", S, "VrPTSpecialCommand.dll",
          "VrPTPrecisionTest.dll"}},
        {"NVA", In("NVA-QX260"),
         {"RX4491Temperature.dll", "RX4491SensorForeignV2.dll", C, S, "VrZV718ShowWinItem.dll",
          "VrPTLiner2017RXuMultiChannel.dll"}},
        {"RX4491 pt58 sw18", In("RX4491.ini", {{"pt", 0x58}, {"sw", 18}}),
         QStringList{"RX4491Temperature.dll", "RX4491SensorForeignV2.dll"} + rxTail},
        {"RX4491 pt58 sw19", In("RX4491.ini", {{"pt", 0x58}, {"sw", 19}}),
         QStringList{"RX4491TemperatureImprovedForeignV2.dll", "RX4491SensorForeignV4.dll"} + rxTail},
        {"RX4491 pt5A sw19", In("RX4491.ini", {{"pt", 0x5A}, {"sw", 19}}),
         QStringList{"RX4491TemperatureImprovedForeignV2.dll", "RX4491SensorForeignV4.dll"} + rxTail},
        {"RX4491 rev3", In("RX4491.ini", {{"rev", 3}}), QStringList{"RX4491Temperature.dll", "RX4491SensorV2.dll"} + rxTail},
        {"RX4491 rev2", In("RX4491.ini", {{"rev", 2}}), QStringList{"RX4491Temperature.dll", "RX4491Sensor.dll"} + rxTail},
        {"RX4491 rev1 sw14", In("RX4491.ini", {{"rev", 1}, {"sw", 14}}),
         QStringList{"RX4491Temperature.dll", "RX4491SensorForeign.dll"} + rxTail},
        {"RX4491 rev1 sw15", In("RX4491.ini", {{"rev", 1}, {"sw", 15}}),
         QStringList{"RX4491Temperature.dll", "RX4491SensorForeignV2.dll"} + rxTail},
        {"RX4491 rev4", In("RX4491.ini", {{"rev", 4}}), QStringList{"RX4491Temperature.dll"} + rxTail},
        {"ZV735 pt78", In("RQM_ZV735", {{"pt", 0x78}}),
         {"VrZV735TemperatureSingle.dll", "VrZV735SensorSingle.dll", "ActuSet.dll", C, S, "VrZV718ShowWinItemV4.dll",
          "VrPTLiner2017RXuMultiChannel.dll", "VrPushCycle.dll", "StatusDigest.dll", "SafetyGrade.dll"}},
        {"ZV735 other", In("RQM_ZV735"),
         {"VrZV735Temperature.dll", "VrZV735Sensor.dll", "ActuSet.dll", C, S, "VrZV718ShowWinItemV4.dll",
          "VrPTLiner2017RXuMultiChannel.dll", "VrPushCycle.dll", "StatusDigestZV735.dll", "SafetyGrade.dll"}},
        {"ZV718V3 pt78 rev2", In("ZV718V3.ini", {{"pt", 0x78}, {"rev", 2}}),
         {"VrZV718TemperatureV3Single.dll", "VrZV718SensorV3Single.dll", "ActuSet.dll", C, S,
          "VrZV718ShowWinItemV3.dll", "VrPTLiner2017RXuMultiChannel.dll", "VrPushCycle.dll", "StatusDigest.dll",
          "SafetyGrade.dll"}},
        {"ZV718V3 other rev1", In("ZV718V3.ini", {{"rev", 1}}),
         {"VrZV718TemperatureV3.dll", "VrZV718SensorV3.dll", "ActuSet.dll", C, S, "VrZV718ShowWinItemV3.dll",
          "VrPTLiner2017RXuMultiChannel.dll", "VrPushCycle.dll", "StatusDigest.dll"}},
        {"ZV736 sw21", In("MERAK_ZV736", {{"sw", 21}}),
         {"VrZV718TemperatureV29.dll", "VrZV718SensorV29.dll", "VrPTLiner2017RXu.dll", C, S}},
        {"ZV736 sw20", In("MERAK_ZV736", {{"sw", 20}}),
         {"VrZV718TemperatureV3Single.dll", "VrZV718SensorV3SingleDB.dll", "ActuSet.dll", C, S,
          "VrZV718ShowWinItemV3.dll", "VrPTLiner2017RXuMultiChannel.dll", "VrPushCycle.dll"}},
        {"ZV736 sw11", In("MERAK_ZV736", {{"sw", 11}}),
         {"VrZV718TemperatureV3Single.dll", "VrZV718SensorV3SingleDB.dll", "ActuSet.dll", C, S,
          "VrZV718ShowWinItemV3.dll", "VrPTLiner2017RXuMultiChannel.dll", "VrPushCycle.dll"}},
        {"ZV736 sw10", In("MERAK_ZV736", {{"sw", 10}}), {}},
        {"TT", In("meterTT.ini"),
         {"VrTTTemperature.dll", "VrTTSensor.dll", C, "VrTTCalibrate.dll", S, "VrTTSpecialCommand.dll"}},
        {"TT2", In("meterTT2.ini"), {"VrTTTemperature.dll", "VrTTSensor.dll", C, S, "VrTTSpecialCommand.dll"}},
        {"DF", In("meterDF.ini"), {"VrRangeDesk.dll", C, S}},
        {"E0D1", In("meterE0D1.ini"), {"VrPTConfig.dll", C, S, "VrPTSpecialCommand.dll"}},
        {"E0D2", In("meterE0D2.ini"), {"VrPTConfig.dll", C, S, "VrLLSpecialCmd2.dll"}},
        {"HN630", In("meterHN630.ini"),
         {"VrLLConfig.dll", C, "VrLLSeta.dll", "VrLLSetb.dll", "VrLLScan.dll", "VrLLAlarm.dll", "VrLLTrouble.dll",
          "VrLLWiz.dll", "VrLLFactory.dll", "VrLLSpecialCmd.dll"}},
        {"PT2/TT", In("meterPT2/TT.ini"),
         {"VrPTConfig.dll", "VrVN9205CalTemp.dll", "VrPTCalibratePress.dll", C, "VrTTSensor.dll", S,
          "VrTTSpecialCommand.dll"}},
        {"ZV718 rev2", In("meterZV718.ini", {{"rev", 2}}), zv718v29},
        {"ZV718 rev3", In("meterZV718.ini", {{"rev", 3}}),
         {"VrZV718Temperature.dll", "VrZV718Sensor.dll", "VrPTLiner2017RXu.dll", C, S}},
        {"ZV718 WBX any rev", In("meterZV718_WBX.ini", {{"rev", 1}}), zv718v29},
        {"ZV718 KSF any rev", In("meterZV718_KSF.ini", {{"rev", 0}}), zv718v29},
        {"Brenmar", In("Brenmar.ini"),
         {"BrenmarOutput.dll", "BrenmarOperatingValues.dll", "BrenmarConfiguration.dll", "BrenmarP-T-Setup.dll",
          "BrenmarK-Factor.dll", "BrenmarCalibration.dll", "BrenmarAlarmConfigurations.dll", C,
          "BrenmarScanDevice.dll"}},
        {"ZV718-R rev2", In("meterZV718-R.ini", {{"rev", 2}}),
         {"VrZV718TemperatureImprovedV2.dll", "VrZV718SensorImprovedV2.dll", "ActuSet.dll", C, S}},
        {"ZV718-R rev1", In("meterZV718-R.ini", {{"rev", 1}}),
         {"VrZV718TemperatureImproved.dll", "VrZV718SensorImproved.dll", C, S}},
        {"ZV718OEM", In("ZV718OEM.ini"),
         {"VrZV718Temperature.dll", "VrZV718Sensor.dll", "VrPTLiner2017RXu.dll", C, S}},
        {"J904 rev2 actuator v1", In("J904", {{"rev", 2}, {"rup", 1}}),
         {"VrRangeDeskKW5530V2.dll", C, S, "RegbridgeV1.dll", "ActuFormV1.dll"}},
        {"J904 rev1", In("J904", {{"rev", 1}}), {"VrRangeDeskKW5530.dll", C, S, "Regbridge.dll", "ActuForm.dll"}},
        {"J904 ptAA", In("J904", {{"rev", 3}, {"pt", 0xAA}, {"rup", 1}}),
         {"VrRangeDeskKW5530V2.dll", C, S, "RegbridgeV1.dll"}},
        {"QDL_F", In("KWX5530_QDL_F"), {"VrRangeDeskKWX5530V4.dll", C, S, "RegbridgeV1.dll", "QDLFConfiger.dll"}},
        {"QDL", In("KWX5530_QDL"), {"VrRangeDeskKWX5530V4.dll", C, S, "RegbridgeV1.dll", "QDLGConfiger.dll"}},
        {"KWX5530 rev2", In("KWX5530", {{"rev", 2}}), {"VrRangeDeskKWX5530V2.dll", C, S, "RegbridgeV1.dll"}},
        {"KWX5530 rev1", In("KWX5530", {{"rev", 1}}), {"VrRangeDeskKWX5530.dll", C, S, "Regbridge.dll"}},
        {"KWX5530_OLD", In("KWX5530_OLD", {{"rev", 5}}), {"VrRangeDeskKWX5530.dll", C, S, "Regbridge.dll"}},
        {"RX4471", In("RX4471.ini"),
         {"VrPTConfig.dll", C, "VrRX4471.dll", "VrPTCalibratePressImproved.dll", "VrPTAdjustSensor.dll", S,
          "VrPTSpecialCommand.dll", "VrPTPrecisionTest.dll"}},
        {"RX4481", In("RX4481.ini"),
         {"VrPTConfig.dll", C, "VrRX4481.dll", "VrPTCalibratePressImproved.dll", S, "VrPTSpecialCommand.dll",
          "VrPTPrecisionTest.dll"}},
        {"ACTVORK", In("KW5530ACTVORK"), {"VrRangeDeskKW5530_ACT.dll", C, S, "RegbridgeV1.dll", "ActuFormV1.dll"}},
        {"VRACT", In("KW5530VRACT"), {"VrRangeDeskKW5530_ACT.dll", C, S, "RegbridgeV1.dll", "ActuFormV2.dll"}},
        {"KW5530", In("KW5530"), {"VrRangeDeskKW5530V2.dll", C, S, "RegbridgeV1.dll"}},
        {"PZ", In("KWX5530_PZ"), {"VrRangeDeskKWX5530V3.dll", C, S, "Regbridge.dll", "ActuFormV3.dll"}},
        {"no row", In("meterHG.ini"), {}},
        {"letter case differs", In("METERPT.INI", {{"type", 1}}), {}},
        {"empty name", In(""), {}},
    };
}

// Feeds each input to BuildPluginFileList and compares the whole list. EXPECT_EQ lets the loop go
// on after a mismatch, so one run reports every row that a change to the table has moved.
TEST(PluginTableTest, EveryRowAndBranch)
{
    for (const Case& c : Cases())
        EXPECT_EQ(BuildPluginFileList(c.in), c.files) << c.label;
}

// Looks up names alone, apart from the exact lists above. The names are typed in again and not
// taken from Cases(), so a key added to the table has to be added here by hand as well.
TEST(PluginTableTest, EveryTableKeyHasARow)
{
    // A misspelt key would silently give its devices the identity page only.
    const char* keys[] = {"meterPT.ini", "Totalizer.ini", "meterPTImproved.ini", "meterPT9Q.ini", "meterMVT.ini",
                          "meterPT2.ini", "meterPT2Improved.ini", "NVA-QX260", "RX4491.ini", "RQM_ZV735",
                          "ZV718V3.ini", "meterTT.ini", "meterTT2.ini", "meterDF.ini", "meterE0D1.ini",
                          "meterE0D2.ini", "meterHN630.ini", "meterPT2/TT.ini", "meterZV718.ini",
                          "meterZV718_WBX.ini", "meterZV718_KSF.ini", "Brenmar.ini", "meterZV718-R.ini",
                          "ZV718OEM.ini", "J904", "KWX5530_QDL_F", "KWX5530_QDL", "KWX5530", "KWX5530_OLD",
                          "RX4471.ini", "RX4481.ini", "KW5530ACTVORK", "KW5530VRACT", "KW5530", "KWX5530_PZ"};
    // A name without a row gives an empty list, as meterHG.ini does above, so any file at all
    // shows that the key was found. The software revision of 30 lies above the limits tried in
    // Cases(), the highest being 21; the other fields keep their starting values.
    for (const char* key : keys)
        EXPECT_FALSE(BuildPluginFileList(In(key, {{"sw", 30}})).isEmpty()) << key;
}

} // namespace
