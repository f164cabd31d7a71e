#pragma once

// The serial ports of the machine, as the port dialog offers them and the link looks them up.

#include "platform/WinTypes.h"

#include <QList>
#include <QString>

struct SSerInfo {
    QString devicePath;   // path the port is opened with, e.g. "/dev/ttyUSB0"
    QString portName;     // e.g. "ttyUSB0"
    QString friendlyName; // description and port name, e.g. "FT232R USB UART (ttyUSB0)"
    BOOL onUsb = FALSE;   // the port sits on the USB bus; its friendly name then contains "USB"
    QString description;  // device description
};

// What the system reports about one port; the input of the naming rules below.
struct SerialPortFacts {
    QString systemLocation; // device node
    QString portName;
    QString description;    // may be empty (on-board UARTs have none)
    bool hasVendorId = false;
    bool hasProductId = false;
};

// The naming and USB rules: a port is on USB when the kernel's USB serial drivers name it
// (ttyUSB*, ttyACM*) or the system gives it USB vendor and product ids. Its friendly name is
// the description (or a generic one) followed by the port name in brackets; it always contains
// "USB" when the port is on USB, as the link decides its USB mode by that text.
SSerInfo DescribeSerialPort(const SerialPortFacts& facts);

// The final touches every listed port gets: an empty friendly name becomes the port name; an
// empty description becomes the friendly name, cut before " (" when " (" occurs after the first
// character and the first ")" is the last character.
void CompleteSerialPortNames(SSerInfo& port);

// Empties ports and lists every serial port. With checkOpen nonzero a port that cannot be opened
// for reading and writing is left out (it is opened and closed again to find out); every caller
// passes 0. The system's port list cannot fail here, so nothing is thrown.
void EnumSerialPorts(QList<SSerInfo>& ports, int checkOpen);
