#pragma once

// Control ids of templates 4486 (dual-sensor transmitters) and 4488 (ZV718 family), and the text
// ids of the sensor page. Most controls carry one id in both templates; where the two differ the
// variant's table below holds them.

#include "SensorFamily.h"

#include "platform/WinConst.h"

#include <array>

namespace sensorpage {

inline constexpr UINT IDD_DUAL_SENSOR = 4486;
inline constexpr UINT IDD_ZV718 = 4488;
inline constexpr UINT kRefreshTimer = 3;
inline constexpr UINT kRefreshPeriodMs = 30000;

// One sensor column's controls.
struct SensorColumnIds {
    int column;
    int settingGroup;
    int typeLabel, type;
    int wiringLabel, wiring;
    int coldLabel, cold;
    int presetLabel, preset;
    int channelLabel, channel;
    int rawLabel, raw;
    int apply;
    int r0Label, r0, correct;
    int limitsGroup;
    int upperLabel, lowerLabel, spanLabel;
    int upper, lower, span;
    std::array<int, 3> limitUnits; // beside upper, lower, span
    int calibrateGroup;
    int twoWire, thermocouple;
    std::array<int, 4> rtd; // RTD steps 0 to 3
    int realLabel;          // "Calibration point :"
    // Labels and edits of the real values, in the order of command 224: 500, 2000, 4000 ohm, mV.
    std::array<int, 4> realValueLabels;
    std::array<int, 4> realValues;
    int download;
    // The liquid-level group (dual-sensor template only; 0 in the other).
    int levelGroup, pointLabel, point, levelLabel, level, levelApply, levelRestore;
};

struct HotBackupIds {
    int label;  // a label (dual-sensor) or a group box (ZV718)
    int box;
    int write;  // Apply, or "Hot Backup"
    int second; // "Hot Back Resume", or the hidden "Reset Hot Backup"
};

struct PageIds {
    UINT templateId;
    std::array<SensorColumnIds, 2> sensors;
    HotBackupIds hotBackup;
};

// The label beside sensor 1's cold-junction fixed value.
inline constexpr int IdPresetUnit = 4499;
inline constexpr int IdFactoryGroup = 4039;
inline constexpr int IdRestoreDefaultFactory = 4487;
inline constexpr int IdRestoreFactory = 4490;
inline constexpr int IdSaveFactory = 4491;

inline constexpr PageIds kDualSensorIds{
    IDD_DUAL_SENSOR,
    {{
        {4037, 12003, 4454, 4481, 4455, 4482, 4526, 4483, 4527, 4485, 4453, 4473, 4452, 4474, 4448, 4457, 4450, 4449,
         12000, 4462, 4463, 4464, 4470, 4471, 4472, {4501, 4502, 4503}, 4493, 4475, 4525, {4478, 4537, 4536, 4534},
         4465, {4020, 4041, 4021, 4019}, {4016, 4042, 4017, 4015}, 4018, 12004, 11102, 11104, 11103, 11105, 4451, 4543},
        {4038, 12001, 4458, 4506, 4508, 4507, 4528, 4496, 4529, 4497, 4509, 4510, 4511, 4512, 4513, 4521, 4519, 4520,
         12002, 4467, 4479, 4486, 4488, 4504, 4505, {4514, 4515, 4516}, 4524, 4518, 4531, {4523, 4533, 4532, 4535},
         4530, {4031, 4049, 4033, 4029}, {4032, 4048, 4034, 4030}, 4035, 12005, 11106, 11108, 11107, 11109, 4461, 4544},
    }},
    {4045, 4043, 4044, 4046},
};

inline constexpr PageIds kZv718Ids{
    IDD_ZV718,
    {{
        {4037, 4725, 4454, 4481, 4455, 4482, 4526, 4483, 4527, 4485, 4453, 4473, 4452, 4474, 4448, 4457, 4450, 4449,
         4726, 4462, 4463, 4464, 4470, 4471, 4472, {4501, 4502, 4503}, 4493, 4475, 4525, {4478, 4532, 4536, 4534},
         4465, {4019, 4045, 4020, 4021}, {4016, 4046, 4017, 4015}, 4018, 0, 0, 0, 0, 0, 0, 0},
        {4038, 4727, 4458, 4506, 4508, 4507, 4528, 4496, 4529, 4497, 4509, 4510, 4511, 4512, 4513, 4521, 4519, 4520,
         4728, 4467, 4479, 4486, 4488, 4504, 4505, {4514, 4515, 4516}, 4524, 4518, 4531, {4523, 4533, 4537, 4535},
         4530, {4029, 4047, 4031, 4033}, {4032, 4048, 4034, 4030}, 4035, 0, 0, 0, 0, 0, 0, 0},
    }},
    {4041, 4042, 4043, 4044},
};

constexpr const PageIds& Ids(Variant variant)
{
    return variant == Variant::DualSensor ? kDualSensorIds : kZv718Ids;
}

// Texts of section "TTSen".
enum SenTextId : int {
    TxtCaption = 4522,
    TxtChannel = 4531,
    TxtType = 4532,
    TxtConnectionType = 4533,
    TxtTwoWireZero = 4535,
    TxtR0Adjust = 4537,
    TxtCorrect = 4538,
    TxtLimitsGroup = 4540,
    TxtUpperLimit = 4541,
    TxtLowerLimit = 4542,
    TxtMinSpan = 4543,
    TxtCalibrationPoint = 4544,
    TxtApply = 4545,
    TxtR0OutOfLimit = 4546,
    TxtTwoWires = 4557,
    TxtThreeWires = 4558,
    TxtFourWires = 4559,
    TxtSensorValue = 4572,
    TxtSettingGroup = 4575,
    TxtAskThermocouple = 4576,
    TxtAskRtd = 4577,
    TxtRtdZero = 4580,
    TxtAskTwoWireZero = 4582,
    TxtCalibrateGroup = 4583,
    TxtRestoreGroup = 4584,
    TxtRestoreFactoryButton = 4585,
    TxtAskRestoreDefaultFactory = 4586,
    TxtDefaultFactoryRestored = 4587,
    TxtDefaultFactoryFailed = 4588,
    TxtAskRestoreFactory = 4589,
    TxtFactoryRestored = 4590,
    TxtFactoryFailed = 4591,
    TxtApplySensorOne = 4701, // default "Apply"
    TxtOhm500OutOfLimit = 4702,
    TxtOhm4000OutOfLimit = 4703,
    TxtMillivoltOutOfLimit = 4704,
    TxtTwoWireDone = 4705,
    TxtTwoWireFailed = 4706,
    TxtThermocouplePrompt = 4708,
    TxtThermocoupleDone = 4709,
    TxtThermocoupleFailed = 4710,
    TxtRtdDone = 4714,
    TxtRtdFailed = 4715,
    TxtSensorOne = 4716,
    TxtSensorTwo = 4717,
    TxtColdCompensate = 4718,
    TxtColdPreset = 4719,
    TxtNoCompensation = 4720,
    TxtInternal = 4721,
    TxtFixedValue = 4722,
    TxtSensorTwoValue = 4723,
    TxtThermocoupleButton = 4725,
    TxtRtdStep1Button = 4726,
    TxtRtdStep3Button = 4727,
    TxtConfigFailed = 4728, // default "Config Failed"
    TxtHotBackSet = 4733,
    TxtHotBackSetFailed = 4734,
    TxtHotBackResumed = 4735,
    TxtHotBackResumeFailed = 4736,
    TxtHotBackResume = 4737,
    TxtRtdStep2Button = 4742,
    TxtOhm2000OutOfLimit = 4743,
    TxtRtdStep2ButtonZv718 = 4744,
    TxtHotBack = 11122,
    TxtLevelPoint = 11108,
    TxtLevelValue = 11109,
    TxtLevelPoint0 = 11111,
    TxtLevelPoint1 = 11112,
    TxtLevelWriteFailed = 11113,
    TxtLevelRestore = 11123,
};

// The RTD steps' prompts (section "TTSen", with their default texts): the dual-sensor family's,
// one per step, and the ZV718 family's, one per step and sensor.
inline constexpr std::array<int, 4> kRtdPrompts{4738, 4740, 4739, 4741};
inline constexpr std::array<std::array<int, 4>, 2> kZv718RtdPrompts{{{4711, 4712, 4739, 4713}, {4729, 4730, 4739, 4731}}};

// Texts of section "TTSpec".
enum SpecTextId : int {
    TxtRestoreDefaultFactoryButton = 10514,
    TxtSaveFactoryButton = 10517,
    TxtAskSaveFactory = 10541,
    TxtFactorySaved = 10542,
    TxtFactorySaveFailed = 10543,
    TxtOhm500Value = 10544,
    TxtOhm4000Value = 10545,
    TxtMillivoltValue = 10546,
    TxtDownload = 10548,
    TxtOhm2000Value = 10559,
    TxtOhm2000ValueZv718 = 4551,
    TxtHotBackup = 10553,
    TxtResetHotBackup = 10554,
    TxtOn = 10555,
    TxtOff = 10556,
    TxtHotBackupError = 10557,
};

// Section "PTConfig": the liquid-level group box; section "common": a level value that is no number.
inline constexpr int TxtLevelGroup = 5060;
inline constexpr int TxtInvalidNumber = 1100;

} // namespace sensorpage
