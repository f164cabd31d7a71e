// The demo loop a new user meets first: its tags name what each device is, as the program
// recognises the device's type.

#include "device/VrDeviceMgr.h"
#include "global/MfgNames.h"
#include "sim/LoopDescription.h"

#include <gtest/gtest.h>

#include <QString>

#include <map>
#include <set>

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
