/*
 * Checks how facts about a serial port turn into the names shown for it. DescribeSerialPort and
 * CompleteSerialPortNames are run over fixed tables, so their tests need no hardware.
 * EnumSerialPorts runs on the machine itself with Qt's own port list as the reference, so how much
 * it proves depends on what is plugged in.
 */
#include "base/SerialPorts.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSerialPortInfo>

#include <vector>

TEST(SerialPorts, UsbAndNamingRulesOnFixtureData)
{
    struct Case {
        SerialPortFacts facts;
        BOOL onUsb;
        const char* friendlyName;
        const char* description;
    };
    // Either sign puts a port on USB: both flags set, as for ttyXR0, or the device name, as for
    // ttyUSB1 with neither flag. One flag is not enough, so ttyS1 stays off. A description lacking
    // the word USB gains it as a prefix on such ports: HART Modem changes, FT232R USB UART does
    // not.
    const std::vector<Case> cases = {
        {{"/dev/ttyS0", "ttyS0", "", false, false}, FALSE, "Serial Port (ttyS0)", "Serial Port"},
        {{"/dev/ttyS4", "ttyS4", "16550A PCI card", false, false}, FALSE,
         "16550A PCI card (ttyS4)", "16550A PCI card"},
        {{"/dev/ttyUSB0", "ttyUSB0", "FT232R USB UART", true, true}, TRUE,
         "FT232R USB UART (ttyUSB0)", "FT232R USB UART"},
        {{"/dev/ttyUSB1", "ttyUSB1", "", false, false}, TRUE, "USB Serial Port (ttyUSB1)",
         "USB Serial Port"},
        {{"/dev/ttyACM0", "ttyACM0", "HART Modem", true, true}, TRUE, "USB HART Modem (ttyACM0)",
         "USB HART Modem"},
        {{"/dev/ttyXR0", "ttyXR0", "CP2105 Dual", true, true}, TRUE, "USB CP2105 Dual (ttyXR0)",
         "USB CP2105 Dual"},
        {{"/dev/ttyS1", "ttyS1", "", true, false}, FALSE, "Serial Port (ttyS1)", "Serial Port"},
    };
    for (const Case& c : cases) {
        const SSerInfo port = DescribeSerialPort(c.facts);
        const std::string name = c.facts.portName.toStdString();
        EXPECT_EQ(port.devicePath, c.facts.systemLocation) << name;
        EXPECT_EQ(port.portName, c.facts.portName) << name;
        EXPECT_EQ(port.onUsb, c.onUsb) << name;
        EXPECT_EQ(port.friendlyName, QString(c.friendlyName)) << name;
        EXPECT_EQ(port.description, QString(c.description)) << name;
        EXPECT_EQ(port.friendlyName.contains(QLatin1String("USB")), bool(port.onUsb)) << name;
    }
}

TEST(SerialPorts, CompletionRulesForMissingNames)
{
    struct Case {
        const char* portName;
        const char* friendlyName;
        const char* description;
        const char* wantFriendly;
        const char* wantDescription;
    };
    // A missing description is the friendly name cut at its first opening bracket, provided that
    // the first closing bracket ends the name. So "A (B (C)" gives "A", while "A (B) (C)" stays
    // whole, as does a name with nothing before the bracket.
    const std::vector<Case> cases = {
        {"COM3", "", "", "COM3", "COM3"},
        {"COM3", "USB Serial Port (COM3)", "", "USB Serial Port (COM3)", "USB Serial Port"},
        {"COM3", "Port (COM3) spare", "", "Port (COM3) spare", "Port (COM3) spare"},
        {"COM3", " (COM3)", "", " (COM3)", " (COM3)"},
        {"COM3", "A (B) (C)", "", "A (B) (C)", "A (B) (C)"},
        {"COM3", "A (B (C)", "", "A (B (C)", "A"},
        {"COM3", "Modem (COM3)", "Given", "Modem (COM3)", "Given"},
    };
    for (const Case& c : cases) {
        SSerInfo port;
        port.portName = c.portName;
        port.friendlyName = c.friendlyName;
        port.description = c.description;
        CompleteSerialPortNames(port);
        EXPECT_EQ(port.friendlyName, QString(c.wantFriendly)) << c.friendlyName;
        EXPECT_EQ(port.description, QString(c.wantDescription)) << c.friendlyName;
    }
}

TEST(SerialPorts, EnumerationListsTheMachinesPortsWithoutOpeningThem)
{
    QList<SSerInfo> ports;
    // The leftover entry must vanish: the list is replaced, not appended to. With no port on the
    // machine this is the one thing the test still proves.
    ports.append(SSerInfo{"/dev/stale", "stale", "stale", FALSE, "stale"});
    EnumSerialPorts(ports, 0);
    const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
    ASSERT_EQ(ports.size(), system.size());
    for (qsizetype i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(ports[i].devicePath, system[i].systemLocation());
        EXPECT_TRUE(QFileInfo::exists(ports[i].devicePath)) << ports[i].devicePath.toStdString();
        EXPECT_FALSE(ports[i].friendlyName.isEmpty());
        EXPECT_TRUE(ports[i].friendlyName.contains(ports[i].portName));
        EXPECT_FALSE(ports[i].description.isEmpty());
    }
}
