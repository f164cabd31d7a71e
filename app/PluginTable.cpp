/*
 * Chooses the plug-in file names for a device configuration. BuildPluginFileList looks up the
 * configuration name in one constant map and runs the function stored there, which appends names
 * to the caller's list in a fixed order. Some rows ignore the input; others vary the names by
 * product type, device or software revision, or edition. The names are table names ending in
 * ".dll", which PluginModulePath later maps to module files, so their spelling matters and nothing
 * here checks that a module exists.
 */
#include "app/PluginTable.h"

#include <functional>
#include <map>

namespace {

// Software revisions are compared as tenths in single precision, so 18 / 10 stays below 1.8.
float SwTenths(BYTE sw)
{
    // 18 gives exactly the float 1.8f, so comparisons must use float literals: 18 is then not
    // above 1.8f and 19 is. Against the double 1.8 the same value would compare as smaller.
    return static_cast<float>(sw) / 10.0f;
}

// Shared by three rows. The flag swaps in the V29 pair and adds ActuSet.dll; the three names after
// it are common to both cases.
void ZV718(QStringList& out, bool revision2)
{
    if (revision2)
        out << "VrZV718TemperatureV29.dll" << "VrZV718SensorV29.dll" << "ActuSet.dll";
    else
        out << "VrZV718Temperature.dll" << "VrZV718Sensor.dll";
    out << "VrPTLiner2017RXu.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll";
}

using Row = std::function<void(const PluginTableInput&, QStringList&)>;

// The map is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each name must stand once, because a map keeps a single entry per key and would
// drop a repeated row without a message.
const std::map<QString, Row>& Rows()
{
    static const std::map<QString, Row> rows = {
        {"meterPT.ini",
         [](const PluginTableInput& in, QStringList& out) {
             // Type code 0xE0B3 gets the temperature and pressure pages in the production edition
             // alone, and then in the opposite order from other type codes. The sensor sheet is
             // left out when both Russian flags are set; one of them is not enough.
             out << "VrPTConfig.dll" << "VrTTCalibrateCurrentImproved.dll";
             if (in.typeCode != 0xE0B3)
                 out << "VrTemp9Qvr.dll" << "VrPTCalibratePress.dll";
             else if (in.productionEdition)
                 out << "VrPTCalibratePress.dll" << "VrTemp9Qvr.dll";
             out << "VrPTScanDevice.dll" << "VrPTSpecialCommandModified.dll";
             if (!(in.russianEdition && in.russianUserEdition))
                 out << (in.productType == 1 ? "VrSensorSheetSingle.dll" : "VrSensorSheet.dll");
         }},
        {"Totalizer.ini",
         [](const PluginTableInput&, QStringList& out) { out << "Totalizer.dll" << "VrPTScanDevice.dll"; }},
        {"meterPTImproved.ini",
         [](const PluginTableInput&, QStringList& out) {
             // Same list as RX4471.ini apart from the third name, which is VrRX4471.dll there.
             out << "VrPTConfig.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrTemp9QvrImproved.dll"
                 << "VrPTCalibratePressImproved.dll" << "VrPTAdjustSensor.dll" << "VrPTScanDevice.dll"
                 << "VrPTSpecialCommand.dll" << "VrPTPrecisionTest.dll";
         }},
        {"meterPT9Q.ini",
         [](const PluginTableInput&, QStringList& out) {
             // Unlike meterPTImproved.ini, this row takes the plain pressure page and has no
             // precision test.
             out << "VrPTConfig.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrTemp9Q.dll"
                 << "VrPTCalibratePress.dll" << "VrPTAdjustSensor.dll" << "VrPTScanDevice.dll"
                 << "VrPTSpecialCommand.dll";
         }},
        {"meterMVT.ini",
         [](const PluginTableInput&, QStringList& out) {
             // "Temperture" is part of the file names. Modules are matched by name without regard
             // to case but not to spelling, so correcting it here would look for a different file.
             out << "VrPTConfig.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTCalibrateTemperture.dll"
                 << "VrPT2CalibrateTemperture.dll" << "VrPTCalibratePress.dll" << "VrPTAdjustSensor.dll"
                 << "VrPTScanDevice.dll" << "VrPTSpecialCommand.dll" << "VrFlowWizard.dll"
                 << "VrProcPanel.dll" << "VrFlowPanel.dll";
         }},
        {"meterPT2.ini",
         [](const PluginTableInput& in, QStringList& out) {
             // Both flags together drop two pages here, the temperature page and the sensor sheet,
             // where meterPT.ini drops the sheet alone. The two tests keep each page in its place
             // in the order.
             const bool russianUser = in.russianEdition && in.russianUserEdition;
             out << "VrPTConfig.dll" << "VrTTCalibrateCurrentImproved.dll";
             if (!russianUser)
                 out << "VrPT2CalibrateTemperture.dll";
             out << "VrPTCalibratePress.dll" << "VrPTScanDevice.dll" << "VrPTSpecialCommandModified.dll";
             if (!russianUser)
                 out << "VrSensorSheet.dll";
         }},
        {"meterPT2Improved.ini",
         [](const PluginTableInput&, QStringList& out) {
             // Identical to the RX4481.ini row; a change to one probably concerns the other.
             out << "VrPTConfig.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrRX4481.dll"
                 << "VrPTCalibratePressImproved.dll" << "VrPTScanDevice.dll" << "VrPTSpecialCommand.dll"
                 << "VrPTPrecisionTest.dll";
         }},
        {"NVA-QX260",
         [](const PluginTableInput&, QStringList& out) {
             // The same six names that RX4491.ini yields for product type 0x5A with software
             // revision 18 or lower.
             out << "RX4491Temperature.dll" << "RX4491SensorForeignV2.dll" << "VrTTCalibrateCurrentImproved.dll"
                 << "VrPTScanDevice.dll" << "VrZV718ShowWinItem.dll" << "VrPTLiner2017RXuMultiChannel.dll";
         }},
        {"RX4491.ini",
         [](const PluginTableInput& in, QStringList& out) {
             // These two product types are sorted by software revision alone; the device revision
             // plays no part. Revision 18 still takes the older pair and 19 the improved one.
             if (in.productType == 0x5A || in.productType == 0x58) {
                 if (SwTenths(in.softwareRevision) > 1.8f)
                     out << "RX4491TemperatureImprovedForeignV2.dll" << "RX4491SensorForeignV4.dll";
                 else
                     out << "RX4491Temperature.dll" << "RX4491SensorForeignV2.dll";
             } else {
                 out << "RX4491Temperature.dll";
                 // The sensor page follows the device revision, and for revision 1 the software
                 // revision as well: 14 takes RX4491SensorForeign.dll, 15 takes V2. Another device
                 // revision adds no sensor page but still gets the four common pages below.
                 switch (in.deviceRevision) {
                 case 3: out << "RX4491SensorV2.dll"; break;
                 case 2: out << "RX4491Sensor.dll"; break;
                 case 1:
                     out << (SwTenths(in.softwareRevision) < 1.5f ? "RX4491SensorForeign.dll"
                                                                  : "RX4491SensorForeignV2.dll");
                     break;
                 default: break;
                 }
             }
             out << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll" << "VrZV718ShowWinItem.dll"
                 << "VrPTLiner2017RXuMultiChannel.dll";
         }},
        {"RQM_ZV735",
         [](const PluginTableInput& in, QStringList& out) {
             // The flag is used twice, for the leading pair and for the status digest further
             // down. The conditional there needs its parentheses because << binds tighter than ?:.
             const bool single = in.productType == 0x78;
             if (single)
                 out << "VrZV735TemperatureSingle.dll" << "VrZV735SensorSingle.dll";
             else
                 out << "VrZV735Temperature.dll" << "VrZV735Sensor.dll";
             out << "ActuSet.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "VrZV718ShowWinItemV4.dll" << "VrPTLiner2017RXuMultiChannel.dll" << "VrPushCycle.dll"
                 << (single ? "StatusDigest.dll" : "StatusDigestZV735.dll") << "SafetyGrade.dll";
         }},
        {"ZV718V3.ini",
         [](const PluginTableInput& in, QStringList& out) {
             // Product type 0x78 changes just the first two names; the rest of the list does not
             // depend on it.
             if (in.productType == 0x78)
                 out << "VrZV718TemperatureV3Single.dll" << "VrZV718SensorV3Single.dll";
             else
                 out << "VrZV718TemperatureV3.dll" << "VrZV718SensorV3.dll";
             out << "ActuSet.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "VrZV718ShowWinItemV3.dll" << "VrPTLiner2017RXuMultiChannel.dll" << "VrPushCycle.dll"
                 << "StatusDigest.dll";
             // An exact match: device revision 3 gets no SafetyGrade.dll, while the RQM_ZV735 row
             // adds it for every device.
             if (in.deviceRevision == 2)
                 out << "SafetyGrade.dll";
         }},
        {"MERAK_ZV736",
         [](const PluginTableInput& in, QStringList& out) {
             // Three bands, tested from the top. Software revision 21 and up takes the V29 list,
             // 11 to 20 takes the V3 list, and 10 or lower adds nothing, so the result is empty.
             // Swapping the tests would send 21 to the V3 list.
             const float sw = SwTenths(in.softwareRevision);
             if (sw > 2.0f)
                 out << "VrZV718TemperatureV29.dll" << "VrZV718SensorV29.dll" << "VrPTLiner2017RXu.dll"
                     << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll";
             else if (sw > 1.0f)
                 out << "VrZV718TemperatureV3Single.dll" << "VrZV718SensorV3SingleDB.dll" << "ActuSet.dll"
                     << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                     << "VrZV718ShowWinItemV3.dll" << "VrPTLiner2017RXuMultiChannel.dll" << "VrPushCycle.dll";
         }},
        {"meterTT.ini",
         [](const PluginTableInput&, QStringList& out) {
             // meterTT2.ini below is this list without VrTTCalibrate.dll.
             out << "VrTTTemperature.dll" << "VrTTSensor.dll" << "VrTTCalibrateCurrentImproved.dll"
                 << "VrTTCalibrate.dll" << "VrPTScanDevice.dll" << "VrTTSpecialCommand.dll";
         }},
        {"meterTT2.ini",
         [](const PluginTableInput&, QStringList& out) {
             out << "VrTTTemperature.dll" << "VrTTSensor.dll" << "VrTTCalibrateCurrentImproved.dll"
                 << "VrPTScanDevice.dll" << "VrTTSpecialCommand.dll";
         }},
        {"meterDF.ini",
         [](const PluginTableInput&, QStringList& out) {
             out << "VrRangeDesk.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll";
         }},
        {"meterE0D1.ini",
         [](const PluginTableInput&, QStringList& out) {
             // Differs from meterE0D2.ini in the last name, the special command page.
             out << "VrPTConfig.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "VrPTSpecialCommand.dll";
         }},
        {"meterE0D2.ini",
         [](const PluginTableInput&, QStringList& out) {
             out << "VrPTConfig.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "VrLLSpecialCmd2.dll";
         }},
        {"meterHN630.ini",
         [](const PluginTableInput&, QStringList& out) {
             // Uses its own scan page, VrLLScan.dll, in place of VrPTScanDevice.dll; the current
             // trim page is the one name it shares with other rows.
             out << "VrLLConfig.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrLLSeta.dll" << "VrLLSetb.dll"
                 << "VrLLScan.dll" << "VrLLAlarm.dll" << "VrLLTrouble.dll" << "VrLLWiz.dll" << "VrLLFactory.dll"
                 << "VrLLSpecialCmd.dll";
         }},
        {"meterPT2/TT.ini",
         [](const PluginTableInput&, QStringList& out) {
             // The slash in this row's key is plain text for the lookup, not a path.
             out << "VrPTConfig.dll" << "VrVN9205CalTemp.dll" << "VrPTCalibratePress.dll"
                 << "VrTTCalibrateCurrentImproved.dll" << "VrTTSensor.dll" << "VrPTScanDevice.dll"
                 << "VrTTSpecialCommand.dll";
         }},
        {"meterZV718.ini", [](const PluginTableInput& in, QStringList& out) { ZV718(out, in.deviceRevision == 2); }},
        {"meterZV718_WBX.ini", [](const PluginTableInput&, QStringList& out) { ZV718(out, true); }},
        {"meterZV718_KSF.ini", [](const PluginTableInput&, QStringList& out) { ZV718(out, true); }},
        {"Brenmar.ini",
         [](const PluginTableInput&, QStringList& out) {
             // The hyphens belong to the file names. Like meterHN630.ini, this row brings its own
             // scan page.
             out << "BrenmarOutput.dll" << "BrenmarOperatingValues.dll" << "BrenmarConfiguration.dll"
                 << "BrenmarP-T-Setup.dll" << "BrenmarK-Factor.dll" << "BrenmarCalibration.dll"
                 << "BrenmarAlarmConfigurations.dll" << "VrTTCalibrateCurrentImproved.dll"
                 << "BrenmarScanDevice.dll";
         }},
        {"meterZV718-R.ini",
         [](const PluginTableInput& in, QStringList& out) {
             // Tests for exactly 2, so device revision 3 falls back to the pair without V2 and
             // gets no ActuSet.dll.
             if (in.deviceRevision == 2)
                 out << "VrZV718TemperatureImprovedV2.dll" << "VrZV718SensorImprovedV2.dll" << "ActuSet.dll";
             else
                 out << "VrZV718TemperatureImproved.dll" << "VrZV718SensorImproved.dll";
             out << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll";
         }},
        {"ZV718OEM.ini",
         [](const PluginTableInput&, QStringList& out) {
             // Equals what ZV718 produces with its flag false, written out here so that the device
             // revision has no influence.
             out << "VrZV718Temperature.dll" << "VrZV718Sensor.dll" << "VrPTLiner2017RXu.dll"
                 << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll";
         }},
        {"J904",
         [](const PluginTableInput& in, QStringList& out) {
             // Device revision 2 or higher selects both the V2 range desk and RegbridgeV1.dll,
             // which change together. Product type 0xAA gets no actuator form: with revision 3 its
             // list is the same four names as the KW5530 row.
             const bool v2 = in.deviceRevision >= 2;
             out << (v2 ? "VrRangeDeskKW5530V2.dll" : "VrRangeDeskKW5530.dll") << "VrTTCalibrateCurrentImproved.dll"
                 << "VrPTScanDevice.dll" << (v2 ? "RegbridgeV1.dll" : "Regbridge.dll");
             if (in.productType != 0xAA)
                 out << (in.russianProductType == 1 ? "ActuFormV1.dll" : "ActuForm.dll");
         }},
        {"KWX5530_QDL_F",
         [](const PluginTableInput&, QStringList& out) {
             // The row below differs in one letter of the last name, QDLF here and QDLG there.
             out << "VrRangeDeskKWX5530V4.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "RegbridgeV1.dll" << "QDLFConfiger.dll";
         }},
        {"KWX5530_QDL",
         [](const PluginTableInput&, QStringList& out) {
             out << "VrRangeDeskKWX5530V4.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "RegbridgeV1.dll" << "QDLGConfiger.dll";
         }},
        {"KWX5530",
         [](const PluginTableInput& in, QStringList& out) {
             // Counts from 2 upward, so later device revisions keep the newer pages. Below 2 the
             // list equals the KWX5530_OLD row, which gives those pages whatever the revision.
             if (in.deviceRevision >= 2)
                 out << "VrRangeDeskKWX5530V2.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                     << "RegbridgeV1.dll";
             else
                 out << "VrRangeDeskKWX5530.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                     << "Regbridge.dll";
         }},
        {"KWX5530_OLD",
         [](const PluginTableInput&, QStringList& out) {
             out << "VrRangeDeskKWX5530.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "Regbridge.dll";
         }},
        {"RX4471.ini",
         [](const PluginTableInput&, QStringList& out) {
             out << "VrPTConfig.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrRX4471.dll"
                 << "VrPTCalibratePressImproved.dll" << "VrPTAdjustSensor.dll" << "VrPTScanDevice.dll"
                 << "VrPTSpecialCommand.dll" << "VrPTPrecisionTest.dll";
         }},
        {"RX4481.ini",
         [](const PluginTableInput&, QStringList& out) {
             out << "VrPTConfig.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrRX4481.dll"
                 << "VrPTCalibratePressImproved.dll" << "VrPTScanDevice.dll" << "VrPTSpecialCommand.dll"
                 << "VrPTPrecisionTest.dll";
         }},
        {"KW5530ACTVORK",
         [](const PluginTableInput&, QStringList& out) {
             // This row and KW5530VRACT differ in the actuator form, V1 here and V2 there.
             out << "VrRangeDeskKW5530_ACT.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "RegbridgeV1.dll" << "ActuFormV1.dll";
         }},
        {"KW5530VRACT",
         [](const PluginTableInput&, QStringList& out) {
             out << "VrRangeDeskKW5530_ACT.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "RegbridgeV1.dll" << "ActuFormV2.dll";
         }},
        {"KW5530",
         [](const PluginTableInput&, QStringList& out) {
             out << "VrRangeDeskKW5530V2.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "RegbridgeV1.dll";
         }},
        {"KWX5530_PZ",
         [](const PluginTableInput&, QStringList& out) {
             // Pairs the V3 range desk with the plain Regbridge.dll, not the RegbridgeV1.dll that
             // the V2 and V4 desks get.
             out << "VrRangeDeskKWX5530V3.dll" << "VrTTCalibrateCurrentImproved.dll" << "VrPTScanDevice.dll"
                 << "Regbridge.dll" << "ActuFormV3.dll";
         }},
    };
    return rows;
}

} // namespace

QStringList BuildPluginFileList(const PluginTableInput& in)
{
    QStringList files;
    const auto& rows = Rows();
    const auto row = rows.find(in.configName); // exact: QString's operator< is case-sensitive
    // An unknown configuration name is no error: the caller receives an empty list, the same
    // result as a row that adds nothing.
    if (row != rows.end())
        row->second(in, files);
    return files;
}
