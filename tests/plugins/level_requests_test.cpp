// The displacer level transmitters' requests, byte by byte (big-endian floats, the 32-bit
// selectors of command 134, the 24-bit identifier of command 173), the requests refused rather
// than built, and the write counters read from a record in the order HART numbers travel.

#include "LevelCommandIds.h"
#include "LevelRequests.h"
#include "WriteCounters.h"

#include "fieldlink/HartDevTable.h"

#include "RequestCases.h"

#include <limits>
#include <vector>

using namespace levelcmd;

namespace {

using namespace requesttest;

// Each case holds a name, a lambda that builds the request and the expected body, where
// std::nullopt means the builder must refuse. The lambda runs inside the test body, so one fixture
// without state serves every suite below; a new request needs only another RequestCase.
class LevelRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(LevelRequestTest, Bytes)
{
    ExpectBuilt(GetParam());
}

// Neither value has a meaning as a measurement, yet both have a valid bit pattern that would go
// out as four ordinary bytes, so the builders that take a float have to refuse them.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The selector is sent highest byte first, so deflection's 03 10 00 30 is 0x03100030. Magnetic
// differs in the upper half too (0x0308 against 0x0310), so that half cannot be treated as a
// constant of the command.
INSTANTIATE_TEST_SUITE_P(
    DiagnosticGroups, LevelRequestTest,
    ::testing::Values(
        RequestCase{"deflection", [] { return Built(DiagnosticGroupRequest(DiagnosticGroup::Deflection)); },
                    Bytes({0x03, 0x10, 0x00, 0x30})},
        RequestCase{"buoyancy", [] { return Built(DiagnosticGroupRequest(DiagnosticGroup::Buoyancy)); },
                    Bytes({0x03, 0x10, 0x00, 0x40})},
        RequestCase{"fluid gravities", [] { return Built(DiagnosticGroupRequest(DiagnosticGroup::FluidGravities)); },
                    Bytes({0x03, 0x10, 0x00, 0x50})},
        RequestCase{"magnetic", [] { return Built(DiagnosticGroupRequest(DiagnosticGroup::Magnetic)); },
                    Bytes({0x03, 0x08, 0x00, 0x60})}));

// The 24-bit number travels in four bytes behind a leading zero. 0xFFFFFF is the last value that
// fits; 0x1000000 must be refused, since cutting it to 24 bits would send identifier 0.
INSTANTIATE_TEST_SUITE_P(
    DeviceIdentifier, LevelRequestTest,
    ::testing::Values(
        RequestCase{"0x123456", [] { return DeviceIdentifierRequest(0x123456); }, Bytes({0x00, 0x12, 0x34, 0x56})},
        RequestCase{"1", [] { return DeviceIdentifierRequest(1); }, Bytes({0, 0, 0, 1})},
        RequestCase{"highest", [] { return DeviceIdentifierRequest(0xFFFFFF); }, Bytes({0, 0xFF, 0xFF, 0xFF})},
        RequestCase{"above 24 bits", [] { return DeviceIdentifierRequest(0x1000000); }, std::nullopt}));

// The first body byte selects the table entry. Command 129 adds a unit code and a float, 131 a
// float alone, 133 a code, and 143 the entry's index and two floats. So rod length 8 in gives 3,
// 47, then 8.0f as 41 00 00 00. A nan in the second float of 143 refuses the whole request, even
// though the first is good.
INSTANTIATE_TEST_SUITE_P(
    Tables, LevelRequestTest,
    ::testing::Values(
        RequestCase{"128 torque rate", [] { return Built(ReadParameterRequest(Parameter::TorqueRate)); }, Bytes({8})},
        RequestCase{"129 rod length 8 in",
                    [] { return ParameterRequest(Parameter::RodLength, 47, 8.0f); }, Bytes({3, 47, 0x41, 0, 0, 0})},
        RequestCase{"129 torque rate 0.981 in 248", [] { return ParameterRequest(Parameter::TorqueRate, 248, 0.981f); },
                    Bytes({8, 248, 0x3F, 0x7B, 0x22, 0xD1})},
        RequestCase{"129 nan", [] { return ParameterRequest(Parameter::LevelOffset, 45, kNan); }, std::nullopt},
        RequestCase{"130 rotation angle", [] { return Built(ReadSettingRequest(Setting::RotationAngle)); }, Bytes({19})},
        RequestCase{"131 PV deadband 0", [] { return SettingRequest(Setting::PvAlarmDeadband, 0.0f); },
                    Bytes({11, 0, 0, 0, 0})},
        RequestCase{"131 inf", [] { return SettingRequest(Setting::InputFilter, kInf); }, std::nullopt},
        RequestCase{"132 trend variable", [] { return Built(ReadCodeRequest(Code::TrendVariable)); }, Bytes({10})},
        RequestCase{"133 RTD installed", [] { return Built(CodeRequest(Code::RtdInstalled, 1)); }, Bytes({11, 1})},
        RequestCase{"142 torque tube entry 9",
                    [] { return Built(ReadCompensationEntryRequest(CompensationTable::TorqueTube, 9)); }, Bytes({2, 9})},
        RequestCase{"143 lower fluid entry 1",
                    [] { return CompensationEntryRequest(CompensationTable::LowerFluidGravity, 1, 0.0f, 1.0f); },
                    Bytes({1, 1, 0, 0, 0, 0, 0x3F, 0x80, 0, 0})},
        RequestCase{"143 nan value",
                    [] { return CompensationEntryRequest(CompensationTable::UpperFluidGravity, 0, 20.0f, kNan); },
                    std::nullopt},
        RequestCase{"145 electronics temperature",
                    [] { return Built(ReadAlarmLimitsRequest(DeviceVariable::ElectronicsTemperature)); }, Bytes({4})},
        RequestCase{"146-149 level limit 1.9 m", [] { return AlarmLimitRequest(DeviceVariable::Level, 45, 1.9f); },
                    Bytes({0, 45, 0x3F, 0xF3, 0x33, 0x33})},
        RequestCase{"146-149 -inf", [] { return AlarmLimitRequest(DeviceVariable::Level, 45, -kInf); }, std::nullopt},
        RequestCase{"170 angle standard", [] { return Built(ReadFactoryValueRequest(FactoryValue::AngleStandard)); }, Bytes({1})},
        RequestCase{"171 temperature coefficient",
                    [] { return FactoryValueRequest(FactoryValue::SensorTemperatureCoefficient, -2.0f); },
                    Bytes({2, 0xC0, 0, 0, 0})},
        RequestCase{"171 nan", [] { return FactoryValueRequest(FactoryValue::VoltageImbalance, kNan); }, std::nullopt}));

// Command 35 takes the unit first, then the two range values in argument order: 304.8f is 43 98 66
// 66, followed by four zero bytes. Command 51 carries the PV's code alone, so its body is one byte
// long.
INSTANTIATE_TEST_SUITE_P(
    CommonPractice, LevelRequestTest,
    ::testing::Values(
        RequestCase{"35 mm, 304.8, 0", [] { return RangeValuesRequest(49, 304.8f, 0.0f); },
                    Bytes({49, 0x43, 0x98, 0x66, 0x66, 0, 0, 0, 0})},
        RequestCase{"35 nan", [] { return RangeValuesRequest(49, kNan, 0.0f); }, std::nullopt},
        RequestCase{"44", [] { return Built(PvUnitRequest(49)); }, Bytes({49})},
        RequestCase{"51 PV only", [] { return Built(PvAssignmentRequest(DeviceVariable::Density)); }, Bytes({2})},
        RequestCase{"53 process temperature in °F",
                    [] { return Built(DeviceVariableUnitRequest(DeviceVariable::ProcessTemperature, 33)); },
                    Bytes({3, 33})}));

// AlarmLimitRequest is not told which limit it builds for, so the command number alone decides
// which of the four the device changes. A swapped pair here would write a good value to the wrong
// limit.
TEST(LevelCommands, EachAlarmLimitHasItsCommand)
{
    EXPECT_EQ(AlarmLimitCommand(AlarmLimit::Hi), kWriteHiLimit);
    EXPECT_EQ(AlarmLimitCommand(AlarmLimit::HiHi), kWriteHiHiLimit);
    EXPECT_EQ(AlarmLimitCommand(AlarmLimit::Lo), kWriteLoLimit);
    EXPECT_EQ(AlarmLimitCommand(AlarmLimit::LoLo), kWriteLoLoLimit);
    // The comparisons above hold whatever the constants are; these literals tie both ends of the
    // 146-149 range to real command numbers.
    EXPECT_EQ(kWriteHiLimit, 146);
    EXPECT_EQ(kWriteLoLoLimit, 149);
}

TEST(LevelCommands, WriteCountersAreReadMostSignificantByteFirst)
{
    // WriteCountersOf gets a bare pointer without a length, so the buffer has to be a full record.
    std::vector<BYTE> record(kHartDevTableSize, 0);
    const BYTE answer[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}; // as command 150 carried them
    // The six bytes fill offsets 1406 to 1411, two per counter: 0x0102 is 258, 0x0304 is 772 and
    // 0x0506 is 1286.
    std::copy(std::begin(answer), std::end(answer), record.begin() + 1406);
    EXPECT_EQ(WriteCountersOf(record.data()), (WriteCounters{258, 772, 1286}));
    // Offsets 1410 and 1411 are the third pair. 0xFFFE must read as 65534; a signed 16-bit reading
    // would give -2.
    record[1410] = 0xFF;
    record[1411] = 0xFE;
    EXPECT_EQ(WriteCountersOf(record.data()).transducer, 65534);
}

} // namespace
