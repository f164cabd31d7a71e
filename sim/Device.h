#pragma once

#include "sim/Frame.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace hartsim {

struct DynamicVariable {
    std::uint8_t unit = 250; // 250: not used
    float value = 0.0f;
};

struct DeviceDate {
    std::uint8_t day = 1;
    std::uint8_t month = 1;
    std::uint16_t year = 2000; // stored on the wire as year - 1900
};

// State of one simulated field device. Everything a command can read or write lives here;
// command handlers (see CommandRegistry.h) get it by reference under the loop's lock.
struct Device {
    // Which command table answers for this device (see CommandRegistry.h).
    std::string profile = "universal";

    // Identity. `hartRevision` (5, 6 or 7) picks the form of command 0 and of the long address.
    std::uint8_t pollingAddress = 0;
    std::uint8_t hartRevision = 7;
    std::uint16_t manufacturerId = 0x0026;
    // Expanded device type; HART 5 and 6 devices use its low byte as their one-byte type.
    std::uint16_t deviceType = 0x0001;
    std::uint32_t deviceId = 0x000001; // 24 bits
    std::uint8_t requestPreambles = 5;  // minimum master-to-slave preambles (command 0 byte 3)
    std::uint8_t responsePreambles = 5; // preambles this device sends
    std::uint8_t deviceRevision = 1;
    std::uint8_t softwareRevision = 1;
    std::uint8_t hardwareRevision = 1;   // 5 bits
    std::uint8_t physicalSignalling = 0; // 3 bits (0: Bell 202 current)
    std::uint8_t flags = 0;
    std::uint8_t maxDeviceVariables = 4;
    std::uint16_t configChangeCounter = 0;
    std::uint8_t extendedStatus = 0;
    std::uint16_t privateLabel = 0;
    std::uint8_t deviceProfile = 1;
    bool loopCurrentEnabled = true; // loop current mode (command 6)
    // Whether the device knows command 31, which carries the 16-bit command numbers. One that
    // does not (as devices before HART 7) refuses it as any unknown command: response code 64
    // and no command number in the answer.
    bool commandExpansion = true;

    // Texts: tag 8, descriptor 16, message 32 packed-ASCII characters; long tag 32 ISO 8859-1.
    std::string tag = "SIMDEV";
    std::string longTag;
    std::string descriptor;
    std::string message;
    DeviceDate date;
    std::uint32_t finalAssemblyNumber = 0; // 24 bits
    bool writeProtected = false;

    // Process values and range of the primary variable.
    DynamicVariable pv{32, 25.0f}, sv{32, 24.5f}, tv{250, 0.0f}, qv{250, 0.0f};
    std::uint8_t rangeUnit = 32;
    float upperRange = 100.0f;
    float lowerRange = 0.0f;
    float damping = 0.0f;
    std::uint8_t alarmSelection = 0;
    std::uint8_t transferFunction = 0;
    std::uint32_t transducerSerial = 0;
    std::uint8_t transducerUnit = 32;
    float upperTransducerLimit = 850.0f;
    float lowerTransducerLimit = -200.0f;
    float minimumSpan = 10.0f;
    std::optional<float> fixedCurrent; // when set, the loop current is held (status 0x08)
    // A live process: the primary variable swings around the value it had when the swing began,
    // by the amplitude, once per period (0: it stays as set).
    float pvSwingAmplitude = 0.0f;
    std::uint32_t pvSwingPeriodMs = 0;
    std::optional<float> pvSwingCentre;

    std::uint8_t status = 0;          // device status bits kept by the device
    Bytes additionalStatus{0, 0, 0, 0, 0, 0}; // command 48 answer

    // Burst mode: BACK frames carrying the answer of `burstCommand` every `burstPeriodMs`.
    bool burst = false;
    std::uint16_t burstCommand = 1;
    std::uint32_t burstPeriodMs = 1000;
    bool burstPrimaryMaster = true;

    // Storage for device-specific commands of a profile, keyed as the profile likes.
    std::map<std::string, Bytes> extra;

    // Byte 0 without master/burst bits, then bytes 1..4 of the long address.
    std::array<std::uint8_t, 5> longAddress() const;
    std::uint8_t maxPollingAddress() const { return hartRevision >= 6 ? 63 : 15; }

    float percentOfRange() const;
    float loopCurrent() const;
    bool loopCurrentSaturated() const;
    // Status byte as sent: the kept bits plus those that follow from the loop current.
    std::uint8_t statusByte() const;
    // A write changed the configuration: set the flag and count the change.
    void markConfigChanged();
    // Moves the primary variable to where the swing has it after the given time.
    void swingPrimaryVariable(std::chrono::milliseconds sinceStart);
};

} // namespace hartsim
