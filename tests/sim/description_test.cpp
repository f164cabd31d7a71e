/*
 * Checks how text becomes a simulated loop: one line for a device, one line for a fault rule, and
 * a file that combines both. The parsers hand back an empty result and fill an error string when
 * the text is wrong, so the tests look at the result before using it and print the error if it is
 * missing. The built-in demo devices are checked as well, for sensor serials that do not repeat.
 */
#include "sim/Fault.h"
#include "sim/LoopDescription.h"
#include "sim/profiles/CalibrationReadCommands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

TEST(DeviceSpec, KeysSetTheDevice)
{
    std::string error;
    auto d = hartsim::parseDeviceSpec("poll=3,hart=5,mfr=0x15,type=2,id=0x0D9143,tag=ft-1,pv=1.5,pvunit=12,"
                                      "date=2023-12-24,wp=1,more=0102FF,burst=3:250,current=12.5",
                                      error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->pollingAddress, 3);
    EXPECT_EQ(d->hartRevision, 5);
    // The address is put together from three keys: mfr gives 0x15, type gives 0x02 and the id
    // gives its three bytes 0D 91 43.
    EXPECT_EQ(d->longAddress(), (std::array<std::uint8_t, 5>{0x15, 0x02, 0x0D, 0x91, 0x43}));
    EXPECT_EQ(d->tag, "ft-1");
    EXPECT_FLOAT_EQ(d->pv.value, 1.5f);
    EXPECT_EQ(d->date.year, 2023);
    EXPECT_TRUE(d->writeProtected);
    EXPECT_EQ(d->additionalStatus, (hartsim::Bytes{0x01, 0x02, 0xFF}));
    EXPECT_TRUE(d->burst);
    // The burst key holds two values: the command before the colon and the period in milliseconds
    // after it.
    EXPECT_EQ(d->burstCommand, 3);
    EXPECT_EQ(d->burstPeriodMs, 250u);
    // With the fallback of 0, a current that was not set fails the comparison instead of being
    // read from an empty optional.
    EXPECT_FLOAT_EQ(d->fixedCurrent.value_or(0), 12.5f);
}

TEST(DeviceSpec, MistakesAreReportedNotGuessed)
{
    // Limits, form and combinations are all tried: 0x1000000 needs 25 bits where the id has 24,
    // there is no month 13, ABC is half a byte short, and polling address 16 is refused together
    // with revision 5.
    const char* bad[] = {"poll=64", "hart=8", "id=0x1000000", "nonsense=1", "pv=abc", "date=2023-13-01",
                         "poll=16,hart=5", "more=ABC", "preambles=1"};
    for (const char* description : bad) {
        // A new string in each round, so a message left by the previous text cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(hartsim::parseDeviceSpec(description, error)) << description;
        EXPECT_FALSE(error.empty()) << description;
    }
}

TEST(DeviceSpec, SensorSerialAndAirSource)
{
    std::string error;
    auto d = hartsim::parseDeviceSpec("serial=0xD00600,pv=3,pvunit=12,air=42.5,airdrift=0.25", error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->transducerSerial, 0xD00600u);
    EXPECT_FLOAT_EQ(hartsim::appliedPressure(*d), 42.5f);
    // The air key wins over pv=3 here, because unit 12 is kPa.
    EXPECT_FLOAT_EQ(d->pv.value, 42.5f) << "a transmitter in kPa measures the bench's pressure";
    // A device that does not measure in kPa keeps its process value.
    auto t = hartsim::parseDeviceSpec("pv=60,pvunit=32,air=42.5", error);
    ASSERT_TRUE(t) << error;
    EXPECT_FLOAT_EQ(t->pv.value, 60.0f);
    EXPECT_FLOAT_EQ(hartsim::appliedPressure(*t), 42.5f);
    for (const char* bad : {"serial=0x1000000", "air=high", "airdrift=", "serial=-1"})
        EXPECT_FALSE(hartsim::parseDeviceSpec(bad, error)) << bad;
}

TEST(DemoLoop, EverySensorSerialIsItsOwn)
{
    std::set<std::uint32_t> serials;
    for (const hartsim::Device& d : hartsim::demoDevices()) {
        EXPECT_NE(d.transducerSerial, 0u) << d.tag;
        // insert reports false in second when the value is already in the set, which points at the
        // device that repeats a serial.
        EXPECT_TRUE(serials.insert(d.transducerSerial).second) << d.tag << " shares its serial";
    }
}

TEST(FaultSpec, ParsesKindTargetAndLimits)
{
    std::string error;
    // The kind may stand as a bare word, as here, or behind kind= as in the second rule below.
    auto f = hartsim::parseFaultRule("split,dev=1,cmd=3,value=4,delay=15,count=2", error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->kind, hartsim::FaultKind::Split);
    EXPECT_EQ(f->device, 1);
    EXPECT_EQ(f->command, 3);
    EXPECT_EQ(f->value, 4);
    EXPECT_EQ(f->delayMs, 15);
    EXPECT_EQ(f->count, 2);
    auto g = hartsim::parseFaultRule("kind=code,value=16,data=1", error);
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(g->kind, hartsim::FaultKind::ResponseCode);
    EXPECT_TRUE(g->withData);
    // Among the refused texts are a rule without a kind, an unknown kind, a command that is not a
    // number and an unknown key.
    for (const char* description : {"", "dev=1", "explode", "busy,cmd=x", "busy,colour=red"})
        EXPECT_FALSE(hartsim::parseFaultRule(description, error)) << description;
}

TEST(LoopFile, DevicesAndFaultsFromAFile)
{
    char path[] = "/tmp/hartsim_loop_XXXXXX";
    // mkstemp makes a unique file and opens it; only the name is needed, as the stream below opens
    // the file again.
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        // The inner block closes the stream, so the text is in the file before it is loaded.
        std::ofstream out(path);
        // Covers the looser parts of the format: a comment, spaces around the equals sign, a
        // section name in capitals, and a message whose comma does not end the value.
        out << "# two devices\nfault = busy,dev=1\n[device]\npoll=0\nhart=5\nmessage = HELLO, WORLD\n"
               "[DEVICE]\npoll = 4\ntag=LT-9\n";
    }
    hartsim::LoopDescription loop;
    std::string error;
    ASSERT_TRUE(hartsim::loadLoopFile(path, loop, error)) << error;
    ASSERT_EQ(loop.devices.size(), 2u);
    EXPECT_EQ(loop.devices[0].message, "HELLO, WORLD");
    EXPECT_EQ(loop.devices[1].pollingAddress, 4);
    EXPECT_EQ(loop.devices[1].tag, "LT-9");
    ASSERT_EQ(loop.faults.size(), 1u);
    EXPECT_EQ(loop.faults[0].kind, hartsim::FaultKind::Busy);

    {
        // Opening the same path again empties the file first, so only the broken text is left.
        std::ofstream out(path);
        out << "[device]\npoll=1\nbogus\n";
    }
    hartsim::LoopDescription broken;
    EXPECT_FALSE(hartsim::loadLoopFile(path, broken, error));
    // The word without an equals sign is on the third line, and the message must give that number.
    EXPECT_NE(error.find(":3:"), std::string::npos) << error;
    // The section before the mistake was well formed, yet no device is handed over from a file
    // that fails.
    EXPECT_TRUE(broken.devices.empty());
    std::remove(path);
}

} // namespace
