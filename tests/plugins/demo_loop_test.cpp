// The demo loop a new user meets first: its tags name what each device is, as the program
// recognises the device's type, and each device answers as the family its pages talk to.

#include "app/PluginTable.h"
#include "device/VrDeviceMgr.h"
#include "global/MfgNames.h"
#include "sim/LoopDescription.h"
#include "sim/UniversalCommands.h"
#include "sim/profiles/DisplacerLevelCommands.h"
#include "sim/profiles/EarliestTemperatureCommands.h"
#include "sim/profiles/LinearisationCommands.h"
#include "sim/profiles/Zv718TemperatureCommands.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// The type code the program reads from command 0: the expanded device type of a HART 7 device,
// else the manufacturer code and the device type byte.
WORD TypeCode(const hartsim::Device& d)
{
    return d.hartRevision >= 7 ? static_cast<WORD>(d.deviceType)
                               : static_cast<WORD>(((d.manufacturerId & 0xFF) << 8) | (d.deviceType & 0xFF));
}

TEST(DemoLoop, TagsNameWhatEachDeviceIs)
{
    // The program's configuration of a type and the tag prefix of that kind of instrument.
    const std::map<QString, std::string> prefixOfConfiguration = {
        {"meterPT.ini", "PT-"},     // pressure transmitter
        {"meterPT9Q.ini", "PT-"},   // pressure transmitter with a settable sensor range
        {"meterTT.ini", "TT-"},     // temperature transmitter
        {"meterZV718-R.ini", "TT-"}, // temperature transmitter with a cold-junction reading
        {"meterHN630.ini", "LT-"},  // displacer level transmitter
        {"meterHG.ini", "LT-"},     // level meter
        {"ZV718V3.ini", "TT-"},     // HART 7 temperature transmitter with burst messages, or with a
                                    // linearisation table per sensor
        {"meterZV718.ini", "TT-"},  // temperature transmitter with one linearisation table
        {"meterTT2.ini", "TT-"},    // earliest temperature transmitter with the six-unit list
        {"RX4491.ini", "TT-"},      // dual-sensor temperature transmitter
        {"RX4471.ini", "PT-"},      // pressure transmitter with a display; of the precision test,
                                    // or calibrated on the bench
    };
    std::set<std::string> kinds;
    for (const hartsim::Device& d : hartsim::demoDevices()) {
        QString configuration;
        ASSERT_TRUE(VrDeviceMgr::GetDevInfoByDevCode(TypeCode(d), configuration)) << d.tag;
        const auto kind = prefixOfConfiguration.find(configuration);
        ASSERT_NE(kind, prefixOfConfiguration.end()) << d.tag << ": " << configuration.toStdString();
        EXPECT_EQ(d.tag.substr(0, 3), kind->second) << d.tag << " is a " << configuration.toStdString();
        kinds.insert(kind->second);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"PT-", "LT-", "TT-"})) << "a pressure, a level and a temperature transmitter";
}

const hartsim::Device& DemoDevice(const std::vector<hartsim::Device>& devices, const std::string& tag)
{
    const auto it = std::find_if(devices.begin(), devices.end(), [&](const hartsim::Device& d) { return d.tag == tag; });
    if (it == devices.end())
        throw std::runtime_error("no demo device " + tag);
    return *it;
}

// The page plug-ins the program loads for the device, as the page host asks the table.
QStringList Plugins(const hartsim::Device& d)
{
    PluginTableInput in;
    VrDeviceMgr::GetDevInfoByDevCode(TypeCode(d), in.configName);
    in.typeCode = TypeCode(d);
    in.deviceRevision = d.deviceRevision;
    in.softwareRevision = d.softwareRevision;
    const auto productType = d.extra.find("productType");
    if (productType != d.extra.end())
        in.productType = productType->second.at(1); // record byte 2425: the low byte
    return BuildPluginFileList(in);
}

struct FamilyCase {
    const char* tag;
    int address;
    WORD typeCode;
    const char* profile;       // the command family the device answers with
    const char* plugin;        // a page of that family the program loads for it
};

TEST(DemoLoop, TemperatureAndLevelDevicesAnswerAsTheirFamilies)
{
    const FamilyCase cases[] = {
        {"LT-201", 1, 0xE0E1, hartsim::kDisplacerLevelProfile, "VrLLTrouble.dll"},
        {"TT-301", 2, 0xE0D0, hartsim::kEarliestTemperatureProfile, "VrTTSensor.dll"},
        {"TT-1001", 10, 0xE3D0, hartsim::kZv718TemperatureProfile, "VrZV718Sensor.dll"},
        {"TT-1201", 12, 0xE185, hartsim::kDualSensorLinearisedProfile, "RX4491Sensor.dll"},
        {"TT-1301", 13, 0xE4A7, hartsim::kEarliestTemperatureProfile, "VrTTSensor.dll"},
    };
    const std::vector<hartsim::Device> devices = hartsim::demoDevices();
    for (const FamilyCase& c : cases) {
        const hartsim::Device& d = DemoDevice(devices, c.tag);
        EXPECT_EQ(d.pollingAddress, c.address) << c.tag;
        EXPECT_EQ(TypeCode(d), c.typeCode) << c.tag;
        EXPECT_EQ(d.profile, c.profile) << c.tag;
        EXPECT_TRUE(Plugins(d).contains(QString::fromLatin1(c.plugin))) << c.tag << ": " << c.plugin;
    }
    // Each liner page finds the commands of its build on its device.
    EXPECT_TRUE(Plugins(DemoDevice(devices, "TT-1001")).contains(QStringLiteral("VrPTLiner2017RXu.dll")));
    EXPECT_TRUE(Plugins(DemoDevice(devices, "TT-1201")).contains(QStringLiteral("VrPTLiner2017RXuMultiChannel.dll")));
}

TEST(DemoLoop, CalibrationStationFindsTwoDevicesAndTheSixUnitList)
{
    const std::vector<hartsim::Device> devices = hartsim::demoDevices();
    int station = 0;
    for (const hartsim::Device& d : devices) {
        const WORD type = TypeCode(d);
        if (d.pollingAddress <= 15 && (type == 0xE0D0 || type == 0xE4A7 || type == 0x24A7))
            ++station;
    }
    EXPECT_EQ(station, 2);
    // The PV settings page offers six units when record bytes 1 and 2, which command 0 fills,
    // are E4 A7.
    const hartsim::Bytes identity = hartsim::identityData(DemoDevice(devices, "TT-1301"));
    EXPECT_EQ(identity.at(1) | 0x80, 0xE4);
    EXPECT_EQ(identity.at(2), 0xA7);
}

TEST(DemoLoop, LevelTransmitterReportsAlarms)
{
    const std::vector<hartsim::Device> devices = hartsim::demoDevices();
    const hartsim::Device& level = DemoDevice(devices, "LT-201");
    ASSERT_EQ(level.additionalStatus.size(), 25u) << "an answer of another length is not stored";
    EXPECT_NE(level.additionalStatus[0] & 0x3F, 0) << "a lamp of the alarm view's first byte";
    EXPECT_NE(level.additionalStatus[1], 0) << "a lamp of its second byte";
}

TEST(DemoLoop, TheProgramsTablesNameEachDevice)
{
    for (const hartsim::Device& d : hartsim::demoDevices()) {
        const WORD type = TypeCode(d);
        // As the device cell passes them: the type code's bytes, and the 16-bit manufacturer
        // identification (the 8-bit code widened for a short identity).
        const WORD identification = d.hartRevision >= 7 ? d.manufacturerId : static_cast<WORD>(d.manufacturerId & 0xFF);
        QString maker, model;
        GetMfgIDandDevType(static_cast<BYTE>(type >> 8), static_cast<BYTE>(type & 0xFF), type, identification, maker,
                           model);
        // A maker code of 0 is in no list: such a type has no name to give.
        if (type >> 8 != 0)
            EXPECT_NE(model, "Undefined") << d.tag << " type " << std::hex << type;
        // Only a HART 7 identity carries a maker the program names.
        if (d.hartRevision >= 7)
            EXPECT_NE(maker, "Undefined") << d.tag;
    }
}

} // namespace
