/*
 * Lists the ports Qt reports and gives each one its display names. EnumSerialPorts copies what Qt
 * knows into SerialPortFacts, and DescribeSerialPort works from those facts alone, so the naming
 * rules can be used without hardware.
 */
#include "base/SerialPorts.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

bool onUsbBus(const SerialPortFacts& facts)
{
    return facts.portName.startsWith(QLatin1String("ttyUSB")) ||
           facts.portName.startsWith(QLatin1String("ttyACM")) ||
           (facts.hasVendorId && facts.hasProductId);
}

} // namespace

SSerInfo DescribeSerialPort(const SerialPortFacts& facts)
{
    SSerInfo port;
    port.devicePath = facts.systemLocation;
    port.portName = facts.portName;
    port.onUsb = onUsbBus(facts) ? TRUE : FALSE;

    QString label = facts.description.trimmed();
    if (port.onUsb) {
        // The search is case-sensitive. "FT232R" on ttyUSB0 becomes "USB FT232R (ttyUSB0)", while
        // a text that already contains "USB" is kept.
        if (label.isEmpty())
            label = QStringLiteral("USB Serial Port");
        else if (!label.contains(QLatin1String("USB")))
            label = QStringLiteral("USB ") + label;
    } else if (label.isEmpty()) {
        label = QStringLiteral("Serial Port");
    }
    port.friendlyName = facts.portName.isEmpty() ? label : label + " (" + facts.portName + ")";
    port.description = label;
    CompleteSerialPortNames(port);
    return port;
}

void CompleteSerialPortNames(SSerInfo& port)
{
    // Must come first, as an empty description is derived from the friendly name.
    if (port.friendlyName.isEmpty())
        port.friendlyName = port.portName;
    if (port.description.isEmpty()) {
        port.description = port.friendlyName;
        // "FT232R (ttyUSB0)" is cut to "FT232R". "UART (A) (ttyS0)" stays whole, because its first
        // closing bracket is not the last character.
        const qsizetype open = port.description.indexOf(QLatin1String(" ("), 1);
        const qsizetype close = port.description.indexOf(')');
        if (open > 0 && close >= 0 && close == port.description.size() - 1)
            port.description.truncate(open);
    }
}

void EnumSerialPorts(QList<SSerInfo>& ports, int checkOpen)
{
    ports.clear();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (checkOpen) {
            QSerialPort probe(info);
            // Opening also fails for a port that another program holds or that the user may not
            // access.
            if (!probe.open(QIODevice::ReadWrite))
                continue;
            probe.close();
        }
        SerialPortFacts facts;
        facts.systemLocation = info.systemLocation();
        facts.portName = info.portName();
        facts.description = info.description();
        facts.hasVendorId = info.hasVendorIdentifier();
        facts.hasProductId = info.hasProductIdentifier();
        ports.append(DescribeSerialPort(facts));
    }
}
