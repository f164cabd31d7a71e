// The temperature transmitters' requests, byte by byte: every builder of both the dual-sensor
// family and the earliest transmitters, big-endian floats and numbers, and the requests that are
// refused rather than built.

#include "EarliestTransmitterRequests.h"
#include "SensorRequests.h"
#include "SettingRequests.h"
#include "TemperatureCommandIds.h"

#include "RequestCases.h"

#include <limits>

using namespace tempcmd;

namespace {

using namespace requesttest;

// One parameterized test checks all the request tables that follow. A row names a case, gives a
// lambda that calls one builder, and holds the exact bytes expected, or nullopt where the builder
// must refuse. Builders that can refuse are called directly and have at least one nullopt row; the
// others go through Built, so that both kinds fit the same row type. The plain tests at the end
// cover the functions that yield a command number or a code instead of a payload.
class TemperatureRequestTest : public ::testing::TestWithParam<RequestCase> {};

// A new request needs only a row in one of the tables, not a new test body. Most row names begin
// with the command number, which is not part of the bytes compared: the builders return the
// payload alone.
TEST_P(TemperatureRequestTest, Bytes)
{
    // Bytes are compared in sending order, high byte first. RangeValuesRequest(32, 100, -50) gives
    // the unit byte 32, then 100.0 as 42 C8 00 00 and -50.0 as C2 48 00 00, nine bytes together.
    // Whole numbers follow the same order: a display time of 300 is 0x012C and goes out as 00 00
    // 01 2C, and -1 fills all four bytes with FF. Sensor::One travels as 0 and Sensor::Two as 1,
    // whereas LevelPoint::One travels as 1.
    ExpectBuilt(GetParam());
}

// A single NaN must refuse the whole request wherever it stands: as the lower range value, the
// second of the four real values, or the high alarm current. NaN makes every ordered comparison
// false, so a builder that only tested for "too small" or "too large" would let it through. At
// namespace scope the constant can be used in the rows' lambdas without a capture.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
// Used with both signs, since minus infinity must be refused as well. Finite values are not
// limited by FixedCurrentRequest: -2.0 is built, and 0.0 has to be, because four zero bytes are
// the request that leaves fixed mode. The table point request also refuses by its numbers: counts
// 1 and 11 and index 3 of 3 are turned down, while index 2 of 3 and index 9 of 10 are built.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The loop-current floats as the trim page sends them.
INSTANTIATE_TEST_SUITE_P(
    LoopCurrent, TemperatureRequestTest,
    ::testing::Values(
        RequestCase{"fixed 4.0", [] { return FixedCurrentRequest(4.0f); }, Bytes({0x40, 0x80, 0x00, 0x00})},
        RequestCase{"fixed 20.0", [] { return FixedCurrentRequest(20.0f); }, Bytes({0x41, 0xA0, 0x00, 0x00})},
        RequestCase{"fixed 12.0", [] { return FixedCurrentRequest(12.0f); }, Bytes({0x41, 0x40, 0x00, 0x00})},
        RequestCase{"fixed -2.0", [] { return FixedCurrentRequest(-2.0f); }, Bytes({0xC0, 0x00, 0x00, 0x00})},
        RequestCase{"leave fixed mode", [] { return FixedCurrentRequest(0.0f); }, Bytes({0, 0, 0, 0})},
        RequestCase{"zero trim 4.012", [] { return LoopCurrentZeroTrimRequest(4.012f); },
                    Bytes({0x40, 0x80, 0x62, 0x4E})},
        RequestCase{"gain trim 19.985", [] { return LoopCurrentGainTrimRequest(19.985f); },
                    Bytes({0x41, 0x9F, 0xE1, 0x48})},
        RequestCase{"fixed nan", [] { return FixedCurrentRequest(kNan); }, std::nullopt},
        RequestCase{"zero trim inf", [] { return LoopCurrentZeroTrimRequest(kInf); }, std::nullopt},
        RequestCase{"gain trim -inf", [] { return LoopCurrentGainTrimRequest(-kInf); }, std::nullopt}));

// The common-practice writes of the PV settings pages.
INSTANTIATE_TEST_SUITE_P(
    PvSettings, TemperatureRequestTest,
    ::testing::Values(
        RequestCase{"damping 2.5 s", [] { return DampingRequest(2.5f); }, Bytes({0x40, 0x20, 0, 0})},
        RequestCase{"range 32, 100, -50", [] { return RangeValuesRequest(32, 100.0f, -50.0f); },
                    Bytes({32, 0x42, 0xC8, 0, 0, 0xC2, 0x48, 0, 0})},
        RequestCase{"range with nan lower", [] { return RangeValuesRequest(32, 100.0f, kNan); }, std::nullopt},
        RequestCase{"damping inf", [] { return DampingRequest(kInf); }, std::nullopt},
        RequestCase{"PV unit", [] { return Built(PvUnitRequest(33)); }, Bytes({33})},
        RequestCase{"assignments", [] { return Built(VariableAssignmentsRequest(1, 0, 2, 4)); }, Bytes({1, 0, 2, 4})}));

// The per-sensor requests of the dual-sensor transmitters.
INSTANTIATE_TEST_SUITE_P(
    Sensor, TemperatureRequestTest,
    ::testing::Values(
        RequestCase{"131 sensor 2, 25.0", [] { return ColdJunctionValueRequest(Sensor::Two, 25.0f); },
                    Bytes({1, 0x41, 0xC8, 0, 0})},
        RequestCase{"131 nan", [] { return ColdJunctionValueRequest(Sensor::One, kNan); }, std::nullopt},
        RequestCase{"132 sensor 1", [] { return Built(ReadSensorRequest(Sensor::One)); }, Bytes({0})},
        RequestCase{"133 PT1000, 3 wires", [] { return Built(SensorTypeRequest(Sensor::One, 8, 3)); }, Bytes({0, 8, 3})},
        RequestCase{"134 fixed value", [] { return Built(ColdJunctionModeRequest(Sensor::Two, 2)); }, Bytes({1, 2})},
        RequestCase{"135 R0 1.05", [] { return R0FactorRequest(Sensor::Two, 1.05f); },
                    Bytes({1, 0x3F, 0x86, 0x66, 0x66})},
        RequestCase{"135 -inf", [] { return R0FactorRequest(Sensor::Two, -kInf); }, std::nullopt},
        RequestCase{"136", [] { return Built(TwoWireZeroRequest(Sensor::Two)); }, Bytes({1, 1})},
        RequestCase{"137 thermocouple", [] { return Built(CalibrationStepRequest(Sensor::One, CalibrationStep::ThermocoupleFullScale)); },
                    Bytes({0, 3})},
        RequestCase{"137 RTD point", [] { return Built(CalibrationStepRequest(Sensor::Two, CalibrationStep::RtdPoint)); },
                    Bytes({1, 2})},
        RequestCase{"138 two-wire zero of sensor 2",
                    [] { return Built(CalibrationResultRequest(CalibrationKind::TwoWireZero, Sensor::Two)); }, Bytes({1})},
        RequestCase{"138 RTD of sensor 1", [] { return Built(CalibrationResultRequest(CalibrationKind::Rtd, Sensor::One)); },
                    Bytes({4})},
        RequestCase{"138 thermocouple of sensor 2",
                    [] { return Built(CalibrationResultRequest(CalibrationKind::Thermocouple, Sensor::Two)); }, Bytes({3})},
        RequestCase{"223 sensor 2", [] { return Built(ReadRealValuesRequest(Sensor::Two)); }, Bytes({1})},
        RequestCase{"224", [] { return RealValuesRequest(Sensor::One, {400.0f, 1600.0f, 3200.0f, 15.0f}); },
                    Bytes({0, 0x43, 0xC8, 0, 0, 0x44, 0xC8, 0, 0, 0x45, 0x48, 0, 0, 0x41, 0x70, 0, 0})},
        RequestCase{"224 with a nan", [] { return RealValuesRequest(Sensor::One, {400.0f, kNan, 3200.0f, 15.0f}); },
                    std::nullopt},
        RequestCase{"242 point 1, 2.5 m", [] { return LevelPointRequest(LevelPoint::One, 2.5f); },
                    Bytes({1, 0x40, 0x20, 0, 0})},
        RequestCase{"242 point 0, 0 m", [] { return LevelPointRequest(LevelPoint::Zero, 0.0f); }, Bytes({0, 0, 0, 0, 0})},
        RequestCase{"242 inf", [] { return LevelPointRequest(LevelPoint::Zero, kInf); }, std::nullopt},
        RequestCase{"242 restore defaults", [] { return Built(RestoreLevelPointsRequest()); }, Bytes({2, 0, 0, 0, 0})}));

// Settings of the dual-sensor transmitters.
INSTANTIATE_TEST_SUITE_P(
    Settings, TemperatureRequestTest,
    ::testing::Values(
        RequestCase{"154", [] { return Built(ImplementationTypesRequest(1, 0)); }, Bytes({1, 0})},
        RequestCase{"186 on", [] { return Built(HotBackupRequest(true)); }, Bytes({1})},
        RequestCase{"186 off", [] { return Built(HotBackupRequest(false)); }, Bytes({0})},
        RequestCase{"188 restore default factory setting",
                    [] { return Built(FactoryOperationRequest(FactoryOperation::RestoreDefaultFactorySetting)); }, Bytes({8})},
        RequestCase{"188 restore factory setting",
                    [] { return Built(FactoryOperationRequest(FactoryOperation::RestoreFactorySetting)); }, Bytes({24})},
        RequestCase{"188 return from hot backup",
                    [] { return Built(FactoryOperationRequest(FactoryOperation::ReturnFromHotBackup)); }, Bytes({39})},
        RequestCase{"188 save as factory setting",
                    [] { return Built(FactoryOperationRequest(FactoryOperation::SaveAsFactorySetting)); }, Bytes({40})},
        RequestCase{"189 protect", [] { return Built(WriteProtectRequest(true)); }, Bytes({0, 1})},
        RequestCase{"189 release", [] { return Built(WriteProtectRequest(false)); }, Bytes({0, 0})},
        RequestCase{"218 low", [] { return Built(AlarmDirectionRequest(AlarmDirection::Low)); }, Bytes({1})},
        RequestCase{"220 3.6 and 21.0", [] { return AlarmCurrentsRequest(3.6f, 21.0f); },
                    Bytes({0x40, 0x66, 0x66, 0x66, 0x41, 0xA8, 0, 0})},
        RequestCase{"220 nan high", [] { return AlarmCurrentsRequest(3.6f, kNan); }, std::nullopt},
        RequestCase{"227 the time shown", [] { return Built(ReadDisplayTimeRequest(300)); }, Bytes({0, 0, 0x01, 0x2C})},
        RequestCase{"227 nothing shown yet", [] { return Built(ReadDisplayTimeRequest(-1)); }, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        RequestCase{"228 60 s", [] { return Built(DisplayTimeRequest(60)); }, Bytes({0, 0, 0, 60})},
        RequestCase{"229 window 3", [] { return Built(ReadDisplayWindowRequest(3)); }, Bytes({3})},
        RequestCase{"230", [] { return Built(DisplayWindowRequest(2, 6, 3)); }, Bytes({2, 6, 3})}));

// The earliest transmitters' own forms.
INSTANTIATE_TEST_SUITE_P(
    Earliest, TemperatureRequestTest,
    ::testing::Values(
        RequestCase{"131 PV type average", [] { return Built(PvTypeRequest(6)); }, Bytes({6})},
        RequestCase{"133 four bytes", [] { return Built(SensorSettingRequest(Sensor::Two, 16, 4, true)); }, Bytes({1, 16, 4, 1})},
        RequestCase{"133 without cold junction", [] { return Built(SensorSettingRequest(Sensor::One, 8, 2, false)); },
                    Bytes({0, 8, 2, 0})},
        RequestCase{"137 one byte", [] { return Built(FirstCalibrationRequest(Sensor::Two)); }, Bytes({1})},
        RequestCase{"142", [] { return Built(ReadCalibrationTablePointRequest(9)); }, Bytes({9})},
        RequestCase{"143 point 2 of 3", [] { return CalibrationTablePointRequest(3, 2, 100.0f, 20.125f); },
                    Bytes({3, 2, 0x42, 0xC8, 0, 0, 0x41, 0xA1, 0, 0})},
        RequestCase{"143 ten points", [] { return CalibrationTablePointRequest(10, 9, 0.0f, 0.0f); },
                    Bytes({10, 9, 0, 0, 0, 0, 0, 0, 0, 0})},
        RequestCase{"143 one point", [] { return CalibrationTablePointRequest(1, 0, 0.0f, 0.0f); }, std::nullopt},
        RequestCase{"143 eleven points", [] { return CalibrationTablePointRequest(11, 0, 0.0f, 0.0f); }, std::nullopt},
        RequestCase{"143 index past the count", [] { return CalibrationTablePointRequest(3, 3, 0.0f, 0.0f); }, std::nullopt},
        RequestCase{"143 nan", [] { return CalibrationTablePointRequest(3, 0, kNan, 0.0f); }, std::nullopt},
        RequestCase{"182 upper end", [] { return RangeCorrectionRequest(RangeEnd::Upper, 99.5f); },
                    Bytes({1, 0x42, 0xC7, 0, 0})},
        RequestCase{"182 inf", [] { return RangeCorrectionRequest(RangeEnd::Lower, kInf); }, std::nullopt}));

// The level point payload holds a point number and a float but no sensor, so the command number
// alone decides which sensor is written. A payload sent with the other sensor's command would be
// just as well formed and would change the wrong sensor.
TEST(TemperatureCommands, LevelPointsOfEachSensorHaveTheirOwnCommands)
{
    // Writes take the even numbers and reads the odd number after them, and the second sensor's
    // pair lies two above the first's. Mixing up a pair would turn a read into a write.
    EXPECT_EQ(LevelPointWriteCommand(Sensor::One), 242);
    EXPECT_EQ(LevelPointsReadCommand(Sensor::One), 243);
    EXPECT_EQ(LevelPointWriteCommand(Sensor::Two), 244);
    EXPECT_EQ(LevelPointsReadCommand(Sensor::Two), 245);
}

// The sensor counts as 0 or 1 and the kind as 0 for two-wire zero, 1 for thermocouple and 2 for
// RTD, so RTD on sensor 2 is 2 * 2 + 1 = 5. The code packs both into the single byte of request
// 138. The steps of request 137 are numbered separately and go out beside a sensor byte of their
// own, so the two numberings must not be exchanged.
TEST(TemperatureCommands, CalibrationCodeIsTwiceTheKindPlusTheSensor)
{
    // These three codes, 0, 2 and 5, together with 1, 3 and 4 in the rows for request 138, cover
    // each pairing of kind and sensor once.
    EXPECT_EQ(CalibrationCode(CalibrationKind::TwoWireZero, Sensor::One), 0);
    EXPECT_EQ(CalibrationCode(CalibrationKind::Thermocouple, Sensor::One), 2);
    EXPECT_EQ(CalibrationCode(CalibrationKind::Rtd, Sensor::Two), 5);
}

} // namespace
