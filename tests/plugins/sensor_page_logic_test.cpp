// What the temperature sensor page shows, checks and sends, as pure functions: the answers it
// takes, the type, wiring and cold-junction lists, the enable rules, the channel texts, the
// checks of typed values and the requests of a sensor setting.

#include "SensorInput.h"
#include "SensorReadout.h"
#include "SensorView.h"
#include "TemperatureCommandIds.h"

#include "CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

using namespace sensorpage;

namespace {

constexpr Variant kDual = Variant::DualSensor;

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

QByteArray BigEndian(float f)
{
    const auto v = std::bit_cast<std::uint32_t>(f);
    return Bytes({int(v >> 24) & 0xFF, int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF});
}

void Take(SensorReadout& r, int command, const QByteArray& data)
{
    TakeAnswer(r, static_cast<WORD>(command), reinterpret_cast<const BYTE*>(data.constData()),
               static_cast<std::size_t>(data.size()));
}

// A 132 answer: sensor, type, wires, mode, status, raw count, fixed value, R0, limits, unit.
QByteArray SensorAnswer(int sensor, int type, int wires, int mode, int status, std::uint32_t raw, float fixed,
                        float r0, float upper, float lower, float span, int unit)
{
    // Five single bytes and the four bytes of the raw count make up offsets 0 to 8. The raw count
    // 8473208 is 0x00814A78 and goes in as 00 81 4A 78.
    QByteArray d = Bytes({sensor, type, wires, mode, status, int(raw >> 24) & 0xFF, int(raw >> 16) & 0xFF,
                          int(raw >> 8) & 0xFF, int(raw) & 0xFF});
    // Five floats take offsets 9 to 28 and the unit lands at 29, which makes thirty bytes. Upper
    // comes before lower here.
    for (float f : {fixed, r0, upper, lower, span})
        d += BigEndian(f);
    d += Bytes({unit});
    return d;
}

std::vector<int> Codes(const std::vector<TypeItem>& items)
{
    std::vector<int> out;
    for (const TypeItem& i : items)
        out.push_back(i.code);
    return out;
}

// --- answers ---

TEST(SensorReadout, TakesTheSensorAnswerOfExactlyThirtyBytes)
{
    SensorReadout r;
    const QByteArray answer = SensorAnswer(1, 13, 2, 2, 4, 8473208u, 21.5f, 1.0015f, 850.0f, -200.0f, 10.0f, 32);
    // Without its last byte the answer lacks only the unit, and still nothing of it may be taken
    // over.
    Take(r, 132, answer.left(29));
    Take(r, 132, Bytes({2}) + answer.mid(1));
    EXPECT_FALSE(r.sensors[0].setting || r.sensors[1].setting) << "short answer, or a sensor byte of 2";
    Take(r, 132, answer);
    ASSERT_TRUE(r.sensors[1].setting);
    const SensorSetting& s = *r.sensors[1].setting;
    EXPECT_EQ(s.type, 13);
    EXPECT_EQ(s.wires, 2);
    EXPECT_EQ(s.mode, 2);
    EXPECT_EQ(s.status, 4);
    EXPECT_EQ(s.rawCount, 8473208u);
    EXPECT_EQ(s.coldJunction, 21.5f);
    EXPECT_EQ(s.r0, 1.0015f);
    EXPECT_EQ(s.upper, 850.0f);
    EXPECT_EQ(s.lower, -200.0f);
    EXPECT_EQ(s.span, 10.0f);
    EXPECT_EQ(s.unit, 32);
    EXPECT_FALSE(r.sensors[0].setting);

    // The writes' echoes change the setting they name.
    Take(r, 133, Bytes({1, 5, 3}));
    // Each echo starts with the sensor and changes its own fields: 133 type and wires, 134 the
    // mode, 131 the cold-junction value, 135 R0. The type and wires set by 133 survive the echoes
    // after it.
    Take(r, 134, Bytes({1, 1}));
    Take(r, 131, Bytes({1}) + BigEndian(-3.5f));
    Take(r, 135, Bytes({1}) + BigEndian(0.95f));
    Take(r, 135, Bytes({0}) + BigEndian(0.91f)); // sensor 1 was never read: nothing to change
    EXPECT_EQ(r.sensors[1].setting->type, 5);
    EXPECT_EQ(r.sensors[1].setting->wires, 3);
    EXPECT_EQ(r.sensors[1].setting->mode, 1);
    EXPECT_EQ(r.sensors[1].setting->coldJunction, -3.5f);
    EXPECT_EQ(r.sensors[1].setting->r0, 0.95f);
    // An echo alone creates no setting, so a sensor counts as read only after a full 132 answer.
    EXPECT_FALSE(r.sensors[0].setting);
}

TEST(SensorReadout, TakesRealValuesBoundsHotBackupAndLevelPoints)
{
    SensorReadout r;
    const QByteArray values = BigEndian(400.5f) + BigEndian(1600.25f) + BigEndian(3200.0f) + BigEndian(15.5f);
    Take(r, 223, Bytes({0}) + values);
    Take(r, 223, Bytes({1}) + values.left(15)); // short
    ASSERT_TRUE(r.sensors[0].realValues);
    EXPECT_EQ(r.sensors[0].realValues->ohm500, 400.5f);
    EXPECT_EQ(r.sensors[0].realValues->ohm2000, 1600.25f);
    EXPECT_EQ(r.sensors[0].realValues->ohm4000, 3200.0f);
    EXPECT_EQ(r.sensors[0].realValues->millivolt, 15.5f);
    EXPECT_FALSE(r.sensors[1].realValues);
    Take(r, 224, Bytes({1}) + values); // 224's own answer is not used
    EXPECT_FALSE(r.sensors[1].realValues);

    // No sensor byte leads this answer, and lower comes before upper, the reverse of the 132
    // layout.
    Take(r, 141, BigEndian(-40.0f) + BigEndian(85.0f));
    ASSERT_TRUE(r.bounds);
    EXPECT_EQ(r.bounds->lower, -40.0f);
    EXPECT_EQ(r.bounds->upper, 85.0f);

    Take(r, 185, Bytes({1, 0}));
    EXPECT_FALSE(r.hotBackup) << "one byte only";
    Take(r, 185, Bytes({1}));
    EXPECT_EQ(r.hotBackup, 1);
    Take(r, 186, Bytes({0}));
    EXPECT_EQ(r.hotBackup, 0);

    // The sixteen bytes hold two points of eight bytes each, with the float in the second half, at
    // offsets 4 and 12. The nines fill the halves that are skipped. No sensor is named in the
    // answer: the points go to sensors[1].
    Take(r, 245, Bytes({9, 9, 9, 9}) + BigEndian(0.25f) + Bytes({9, 9, 9, 9}) + BigEndian(1.75f));
    ASSERT_TRUE(r.sensors[1].levelPoints);
    EXPECT_EQ((*r.sensors[1].levelPoints)[0], 0.25f);
    EXPECT_EQ((*r.sensors[1].levelPoints)[1], 1.75f);
    Take(r, 244, Bytes({1}) + BigEndian(2.5f));
    Take(r, 244, Bytes({2}) + BigEndian(9.0f)); // no such point
    EXPECT_EQ((*r.sensors[1].levelPoints)[0], 0.25f);
    EXPECT_EQ((*r.sensors[1].levelPoints)[1], 2.5f);
    EXPECT_FALSE(r.sensors[0].levelPoints);
}

// Several conditions must hold together: a response code of 0 or 14, a first byte equal to the
// code asked for and a second byte of 0. For code 4, {4, 1} is not finished and {5, 0} belongs to
// another code. A length of 1 is refused although the array behind it holds a matching status, so
// the length decides what may be read.
TEST(SensorReadout, CalibrationIsDoneWhenTheCodeComesBackWithStatusZero)
{
    const BYTE done[] = {4, 0};
    const BYTE busy[] = {4, 1};
    const BYTE other[] = {5, 0};
    EXPECT_TRUE(CalibrationDone(4, 0, done, 2));
    EXPECT_TRUE(CalibrationDone(4, 14, done, 2));
    EXPECT_FALSE(CalibrationDone(4, 0, busy, 2));
    EXPECT_FALSE(CalibrationDone(4, 0, other, 2));
    EXPECT_FALSE(CalibrationDone(4, 0, done, 1));
    EXPECT_FALSE(CalibrationDone(4, 6, done, 2)) << "a refusal";
}

// --- lists and rules ---

struct TypesCase {
    Variant variant;
    int sensor;
    int unit;
    std::vector<int> codes;
};

class SensorTypesTest : public ::testing::TestWithParam<TypesCase> {};

TEST_P(SensorTypesTest, ByUnit)
{
    const TypesCase& c = GetParam();
    EXPECT_EQ(Codes(SensorTypes(c.variant, c.sensor, c.unit)), c.codes) << "unit " << c.unit;
}

// The unit decides the kind of sensor: 32 and 35 give the temperature types, 36 the type 9, 37 the
// types 1 and 2, and the length units 44, 45, 47, 48 and 49 only 2. Unit 46 lies among them yet
// gives nothing. The second sensor, index 1, has 0 in front, so even with the unit -1 it still
// offers {0}, where the first sensor's list is empty for the units 0 and 46.
INSTANTIATE_TEST_SUITE_P(
    DualSensor, SensorTypesTest,
    ::testing::Values(TypesCase{kDual, 0, 32, {3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17}},
                      TypesCase{kDual, 0, 35, {3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17}},
                      TypesCase{kDual, 1, 32, {0, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17}},
                      TypesCase{kDual, 0, 36, {9}}, TypesCase{kDual, 1, 36, {0, 9}}, TypesCase{kDual, 0, 37, {1, 2}},
                      TypesCase{kDual, 0, 44, {2}}, TypesCase{kDual, 0, 45, {2}}, TypesCase{kDual, 0, 47, {2}},
                      TypesCase{kDual, 0, 48, {2}}, TypesCase{kDual, 1, 49, {0, 2}}, TypesCase{kDual, 0, 46, {}},
                      TypesCase{kDual, 0, 0, {}}, TypesCase{kDual, 1, -1, {0}}));

TEST(SensorTypes, TextsAreTheListsOwn)
{
    const std::vector<TypeItem> two = SensorTypes(kDual, 1, 36);
    EXPECT_EQ(two, (std::vector<TypeItem>{{0, "No Sensor"}, {9, "100MV"}}));
    const std::vector<TypeItem> ohm = SensorTypes(kDual, 0, 37);
    EXPECT_EQ(ohm, (std::vector<TypeItem>{{1, "0_500R"}, {2, "0_4000R"}}));
    EXPECT_EQ(SensorTypes(kDual, 0, 32).back(), (TypeItem{17, "T_TC"}));
}

TEST(SensorWiring, ByTypeAndSensor)
{
    EXPECT_EQ(WireCounts(kDual, 1, 0), (std::vector<int>{2})) << "no sensor";
    for (int type = 1; type <= 8; ++type) {
        EXPECT_EQ(WireCounts(kDual, 0, type), (std::vector<int>{2, 3, 4})) << type;
        EXPECT_EQ(WireCounts(kDual, 1, type), (std::vector<int>{2, 3})) << "sensor 2 never has four wires";
    }
    for (int type = 9; type <= 17; ++type)
        EXPECT_EQ(WireCounts(kDual, 0, type), (std::vector<int>{2})) << type;
    // An unknown code gives an empty list and no default of two, so it can be told from a two-wire
    // type.
    EXPECT_TRUE(WireCounts(kDual, 0, 18).empty());
    EXPECT_TRUE(WireCounts(kDual, 0, 255).empty());
}

TEST(SensorColdJunction, SensorTwoValueFollowsSensorTwosType)
{
    // Types 1 to 9 on sensor 2 add the item; no sensor and types 10 to 17 remove it. The border
    // lies where the thermocouples start, at 10. The unknown code 18 gets Keep, which is neither
    // of the two.
    for (int type = 1; type <= 9; ++type)
        EXPECT_EQ(SensorTwoValue(kDual, type), SensorTwoValueItem::Add) << type;
    EXPECT_EQ(SensorTwoValue(kDual, 0), SensorTwoValueItem::Remove);
    for (int type = 10; type <= 17; ++type)
        EXPECT_EQ(SensorTwoValue(kDual, type), SensorTwoValueItem::Remove) << type;
    EXPECT_EQ(SensorTwoValue(kDual, 18), SensorTwoValueItem::Keep);
}

TEST(SensorColdJunction, OfferedForThermocouplesAndTheEditForAFixedValue)
{
    struct Case {
        bool disabling;
        int type, mode;
        bool box, edit;
    };
    // The box needs a thermocouple, tried here with 10, 13 and 17, and the edit needs mode 2 on
    // top: 13 with mode 2 gives both, 13 with mode 1 only the box, 9 with mode 2 neither. The
    // disabling flag overrides both, and -1 for type and mode gives nothing.
    const Case cases[] = {{false, 13, 2, true, true},  {false, 13, 1, true, false}, {false, 10, 0, true, false},
                          {false, 17, 2, true, true},  {false, 9, 2, false, false}, {false, 5, 2, false, false},
                          {false, 18, 2, false, false}, {true, 13, 2, false, false}, {false, -1, -1, false, false}};
    for (const Case& c : cases) {
        const ColdJunctionControls got = ColdJunctionOffered(kDual, c.disabling, c.type, c.mode);
        EXPECT_EQ(got.box, c.box) << c.type << " " << c.mode;
        EXPECT_EQ(got.fixedValue, c.edit) << c.type << " " << c.mode;
    }
}

TEST(SensorChannel, OneTextPerBitAndCfgErrorForAnyOther)
{
    // A single bit n gives 4564 + n, so 128, bit 7, gives 4571; 0 gives 4563. The combinations
    // fall to 4568, the same text as bit 4 alone, and their parts are not named: 5 = 4 + 1 shows
    // neither 4564 nor 4566.
    const std::pair<int, int> cases[] = {{0, 4563},  {1, 4564},  {2, 4565},  {4, 4566},  {8, 4567},
                                         {16, 4568}, {32, 4569}, {64, 4570}, {128, 4571}, {5, 4568},
                                         {3, 4568},  {255, 4568}, {96, 4568}};
    for (const auto& [status, text] : cases)
        EXPECT_EQ(ChannelTextId(status), text) << status;
}

TEST(SensorShown, TextsOfASensor)
{
    SensorReadout r;
    // Floats are shown with three decimals, R0 with six and the raw count as a whole number. At
    // three decimals the R0 of 1.0015 would show as 1.002.
    Take(r, 132, SensorAnswer(0, 13, 2, 2, 0, 8473208u, 21.5f, 1.0015f, 850.0f, -200.0f, 10.0f, 33));
    Take(r, 223, Bytes({0}) + BigEndian(400.0f) + BigEndian(1600.0f) + BigEndian(3200.0f) + BigEndian(15.0f));
    const SensorTexts t = ShownTexts(r.sensors[0]);
    EXPECT_EQ(t.upper, "850.000");
    EXPECT_EQ(t.lower, "-200.000");
    EXPECT_EQ(t.span, "10.000");
    EXPECT_EQ(t.raw, "8473208");
    EXPECT_EQ(t.r0, "1.001500");
    EXPECT_EQ(t.coldJunction, "21.500");
    EXPECT_EQ(t.realValues, (std::array<QString, 4>{"400.000", "1600.000", "3200.000", "15.000"}));
    EXPECT_EQ(UnitText(33), QStringLiteral("°F"));
    EXPECT_EQ(UnitText(49), QStringLiteral("mm"));
    EXPECT_EQ(UnitText(38), std::nullopt);
    // A sensor that was not read has empty texts, not "0.000", which would look like a measured
    // zero.
    const SensorTexts none = ShownTexts(r.sensors[1]);
    EXPECT_TRUE(none.upper.isEmpty() && none.r0.isEmpty() && none.realValues[0].isEmpty());
}

TEST(SensorShown, FormatsInEveryLocale)
{
    // Number texts must use the point even while a comma locale is set. The object lives to the
    // end of the test, so formatting and parsing both happen under it, and "0,95" is refused even
    // here. A machine without such a locale skips the test.
    testsupport::CommaDecimalLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no comma locale";
    SensorReadout r;
    Take(r, 132, SensorAnswer(0, 5, 3, 1, 0, 1u, 0.5f, 0.95f, 1.5f, -1.5f, 2.5f, 32));
    EXPECT_EQ(ShownTexts(r.sensors[0]).r0, "0.950000");
    EXPECT_EQ(ShownTexts(r.sensors[0]).upper, "1.500");
    EXPECT_EQ(ReadR0Factor("0.95"), 0.95f);
    EXPECT_EQ(ReadR0Factor("0,95"), std::nullopt);
}

// --- checks ---

struct ColdCase {
    const char* name;
    int mode;
    const char* text;
    // Empty means refused, and only then are the text, the reset flag and the bounds compared, so
    // a passing case leaves them at zero.
    std::optional<float> value;
    int textId;
    bool reset;
    float lower, upper;
};

class ColdJunctionCheckTest : public ::testing::TestWithParam<ColdCase> {};

TEST_P(ColdJunctionCheckTest, AgainstTheDevicesBounds)
{
    const ColdCase& c = GetParam();
    const ColdJunctionCheck got = CheckColdJunction(kDual, c.mode, QString::fromUtf8(c.text), ColdJunctionBounds{-65.0f, 85.0f});
    EXPECT_EQ(got.value, c.value);
    if (!c.value) {
        EXPECT_EQ(got.textId, c.textId);
        EXPECT_EQ(got.resetEdit, c.reset);
        EXPECT_EQ(got.lower, c.lower);
        EXPECT_EQ(got.upper, c.upper);
    }
}

// With device bounds of -65 and 85, mode 2 accepts exactly that range, both ends included. The
// other modes, the empty selection -1 among them, reach up to 90 and keep -65 below. A refusal in
// mode 2 gives text 4747 and resets the edit; in the others it gives 4748 and leaves the edit
// alone. Text that is no number is handled like a value out of range.
INSTANTIATE_TEST_SUITE_P(
    DualSensor, ColdJunctionCheckTest,
    ::testing::Values(ColdCase{"fixed_90_refused", 2, "90", std::nullopt, 4747, true, -65.0f, 85.0f},
                      ColdCase{"fixed_85_passes", 2, "85", 85.0f, 0, false, 0, 0},
                      ColdCase{"fixed_lower_bound_passes", 2, "-65", -65.0f, 0, false, 0, 0},
                      ColdCase{"fixed_below_refused", 2, "-65.001", std::nullopt, 4747, true, -65.0f, 85.0f},
                      ColdCase{"internal_90_passes", 1, "90", 90.0f, 0, false, 0, 0},
                      ColdCase{"internal_90_1_refused", 1, "90.1", std::nullopt, 4748, false, -65.0f, 90.0f},
                      ColdCase{"none_below_refused", 0, "-66", std::nullopt, 4748, false, -65.0f, 90.0f},
                      ColdCase{"no_selection_is_not_fixed", -1, "88", 88.0f, 0, false, 0, 0},
                      ColdCase{"fixed_no_number", 2, "abc", std::nullopt, 4747, true, -65.0f, 85.0f},
                      ColdCase{"internal_no_number", 1, "", std::nullopt, 4748, false, -65.0f, 90.0f},
                      ColdCase{"comma", 2, "20,5", std::nullopt, 4747, true, -65.0f, 85.0f},
                      ColdCase{"nan", 1, "nan", std::nullopt, 4748, false, -65.0f, 90.0f}),
    [](const ::testing::TestParamInfo<ColdCase>& info) { return std::string(info.param.name); });

TEST(ColdJunctionBoundsText, NamesBothBoundsWhereverTheTextAsks)
{
    EXPECT_EQ(NameBounds("Value out of limit, it must be in [@, #].", -65.0f, 85.0f),
              "Value out of limit, it must be in [-65.000, 85.000].");
    // Both # signs are replaced, not just the first, and the order of the signs does not matter.
    // Passed through a printf-style call, %s and %d would read arguments that nobody supplied.
    EXPECT_EQ(NameBounds("# @ # %s %d", -65.0f, 90.0f), "90.000 -65.000 90.000 %s %d") << "never a format";
    EXPECT_EQ(NameBounds("", 1.0f, 2.0f), "");
}

TEST(SensorR0, FromPointNineToOnePointOne)
{
    // Both ends count as valid, which depends on comparing in single precision: 0.9f lies just
    // below the double 0.9 and 1.1f just above the double 1.1, so limits held as doubles would
    // refuse both.
    EXPECT_EQ(ReadR0Factor("0.9"), 0.9f);
    EXPECT_EQ(ReadR0Factor("1.1"), 1.1f);
    EXPECT_EQ(ReadR0Factor("1"), 1.0f);
    for (const char* refused : {"0.89", "1.11", "abc", "", "1.0x", "nan", "1,0"})
        EXPECT_EQ(ReadR0Factor(QString::fromUtf8(refused)), std::nullopt) << refused;
}

TEST(SensorLevelValue, AnyNumberButZeroOnlyFromAZeroText)
{
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Zero is taken only from a plain 0, alone or with up to thirteen zeros after the point. -0
    // and 0e0 also parse to zero and are refused, and so are fourteen zeros. A value other than
    // zero has to be finite and fill the whole text, so 1e5 passes and "1.5 m" does not.
    const Case cases[] = {
        {"0", 0.0f},           {"0.0", 0.0f},          {"0.000", 0.0f},   {"0.0000000000000", 0.0f},
        {"1.25", 1.25f},       {"-3.5", -3.5f},        {"1e5", 1e5f},     {"-0", std::nullopt},
        {"abc", std::nullopt}, {"0.00000000000000", std::nullopt} /* fourteen zeros */,
        {"0e0", std::nullopt}, {"", std::nullopt},     {"1.5 m", std::nullopt},
        {"1,5", std::nullopt}, {"nan", std::nullopt},  {"inf", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLevelValue(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

struct LevelCase {
    const char* name;
    int unit;    // sensor 1's unit; -1: sensor 1 not read
    int twoType; // sensor 2's type; -1: sensor 2 not read
    std::array<Offer, 2> pointBox, value, apply, restore;
};

class LevelControlsTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelControlsTest, BySensorOnesUnitAndSensorTwosPresence)
{
    const LevelCase& c = GetParam();
    SensorReadout r;
    // -1 sends no answer, so the setting stays empty, which is another state than a sensor read
    // with type 0.
    if (c.unit >= 0)
        Take(r, 132, SensorAnswer(0, 2, 3, 0, 0, 0u, 0.0f, 1.0f, 10.0f, 0.0f, 0.1f, c.unit));
    if (c.twoType >= 0)
        Take(r, 132, SensorAnswer(1, c.twoType, 2, 1, 0, 0u, 0.0f, 1.0f, 850.0f, -200.0f, 10.0f, 32));
    const LevelControlOffers offers = LevelControls(r);
    EXPECT_EQ(offers.pointBox, c.pointBox);
    EXPECT_EQ(offers.value, c.value);
    EXPECT_EQ(offers.apply, c.apply);
    EXPECT_EQ(offers.restore, c.restore);
}

constexpr Offer On = Offer::On;
constexpr Offer Off = Offer::Off;
constexpr Offer Keep = Offer::Keep;

// Of these units 45 alone allows value, apply and restore. With 44, 47, 48 and 49 the point boxes
// stay on while value and restore are off and apply gets Keep. Units 32, 37 and 46, and an unread
// sensor 1, switch all four pairs off although sensor 2 is present. Type 0 and an unread sensor 2
// count alike as absent and switch off the second point's box.
INSTANTIATE_TEST_SUITE_P(
    Plugins, LevelControlsTest,
    ::testing::Values(LevelCase{"metres_both", 45, 13, {On, On}, {On, On}, {On, On}, {On, On}},
                      LevelCase{"metres_no_sensor_two", 45, 0, {On, Off}, {On, Off}, {On, Off}, {On, Off}},
                      LevelCase{"metres_sensor_two_unread", 45, -1, {On, Off}, {On, Off}, {On, Off}, {On, Off}},
                      LevelCase{"feet_view_only", 44, 5, {On, On}, {Off, Off}, {Keep, Keep}, {Off, Off}},
                      LevelCase{"inches_view_only", 47, 5, {On, On}, {Off, Off}, {Keep, Keep}, {Off, Off}},
                      LevelCase{"cm_no_sensor_two", 48, 0, {On, Off}, {Off, Off}, {Keep, Keep}, {Off, Off}},
                      LevelCase{"mm_view_only", 49, 9, {On, On}, {Off, Off}, {Keep, Keep}, {Off, Off}},
                      LevelCase{"celsius", 32, 13, {Off, Off}, {Off, Off}, {Off, Off}, {Off, Off}},
                      LevelCase{"ohm", 37, 13, {Off, Off}, {Off, Off}, {Off, Off}, {Off, Off}},
                      LevelCase{"unit_46_no_length", 46, 13, {Off, Off}, {Off, Off}, {Off, Off}, {Off, Off}},
                      LevelCase{"sensor_one_unread", -1, 13, {Off, Off}, {Off, Off}, {Off, Off}, {Off, Off}}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST(SensorTexts, ChangedIgnoresCaseOnly)
{
    // The texts are compared, not the numbers: "400" and "400.000" differ although both mean 400,
    // while 1E5 and 1e5 count as the same text.
    EXPECT_FALSE(TextChanged("400.000", "400.000"));
    EXPECT_FALSE(TextChanged("1E5", "1e5"));
    EXPECT_TRUE(TextChanged("400", "400.000"));
    EXPECT_TRUE(TextChanged("", "1.000000"));
}

struct RealCase {
    const char* name;
    int sensor;
    std::array<const char*, 4> texts; // 500, 2000, 4000 ohm, mV
    std::optional<RealValue> refused;
    int textId;
};

class RealValuesCheckTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealValuesCheckTest, RangesAndOrder)
{
    const RealCase& c = GetParam();
    std::array<QString, 4> texts;
    for (std::size_t i = 0; i < 4; ++i)
        texts[i] = QString::fromUtf8(c.texts[i]);
    const RealValuesCheck got = CheckRealValues(kDual, c.sensor, texts);
    if (!c.refused) {
        ASSERT_TRUE(got.values);
        EXPECT_EQ(got.values->ohm500, texts[0].toFloat());
        EXPECT_EQ(got.values->ohm2000, texts[1].toFloat());
        EXPECT_EQ(got.values->ohm4000, texts[2].toFloat());
        EXPECT_EQ(got.values->millivolt, texts[3].toFloat());
        return;
    }
    EXPECT_FALSE(got.values);
    EXPECT_EQ(got.refused, *c.refused);
    EXPECT_EQ(got.textId, c.textId);
}

// The ends that pass are 350 and 490, 1200 and 1900, 2500 and 3900 ohm, and 10 and 19 millivolt.
// The first value refused is the one named, so the order shows when two are wrong: with 300 and
// 1000, sensor index 0 names Ohm2000 with 4743 and index 1 names Ohm500 with 4702. Empty text and
// text that is no number count as out of range.
INSTANTIATE_TEST_SUITE_P(
    DualSensor, RealValuesCheckTest,
    ::testing::Values(RealCase{"bounds_pass", 0, {"350", "1900", "2500", "19"}, std::nullopt, 0},
                      RealCase{"upper_bounds_pass", 1, {"490", "1200", "3900", "10"}, std::nullopt, 0},
                      RealCase{"ohm500_below", 0, {"349.9", "1600", "3200", "15"}, RealValue::Ohm500, 4702},
                      RealCase{"ohm500_above", 1, {"490.1", "1600", "3200", "15"}, RealValue::Ohm500, 4702},
                      RealCase{"sensor1_2000_before_500", 0, {"300", "1000", "3200", "15"}, RealValue::Ohm2000, 4743},
                      RealCase{"sensor2_500_before_2000", 1, {"300", "1000", "3200", "15"}, RealValue::Ohm500, 4702},
                      RealCase{"ohm4000", 0, {"400", "1600", "3901", "15"}, RealValue::Ohm4000, 4703},
                      RealCase{"millivolt_last", 0, {"400", "1600", "3200", "9.99"}, RealValue::Millivolt, 4704},
                      RealCase{"no_number_refused", 1, {"400", "1600", "x", "15"}, RealValue::Ohm4000, 4703},
                      RealCase{"empty_refused", 0, {"400", "", "3200", "15"}, RealValue::Ohm2000, 4743}),
    [](const ::testing::TestParamInfo<RealCase>& info) { return std::string(info.param.name); });

// --- the requests of a sensor setting ---

SensorSetting Device(int type, int wires, int mode, float fixed)
{
    SensorSetting s;
    s.type = static_cast<BYTE>(type);
    s.wires = static_cast<BYTE>(wires);
    s.mode = static_cast<BYTE>(mode);
    s.coldJunction = fixed;
    return s;
}

struct SettingCase {
    const char* name;
    int sensor;
    SensorSetting device;
    SettingChoice choice;
    float fixed;
    std::vector<DeviceRequest> requests;
};

class SensorSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SensorSettingTest, Requests)
{
    const SettingCase& c = GetParam();
    EXPECT_EQ(SensorSettingRequests(kDual, c.sensor, c.device, c.choice, c.fixed), c.requests);
}

// If nothing differs, nothing is sent. Otherwise 133 with type and wires comes first, even when
// neither changed: choosing mode 2 for resistance type 5 gives 133 alone. For a thermocouple 134
// follows if the mode differs and 131 if the fixed value differs, as 25.5 does from 20.0. The
// fixed value goes out with mode 3 as well, so 131 does not hang on mode 2.
INSTANTIATE_TEST_SUITE_P(
    DualSensor, SensorSettingTest,
    ::testing::Values(
        SettingCase{"unchanged_sends_nothing", 0, Device(13, 2, 1, 20.0f), {13, 2, 1}, 20.0f, {}},
        SettingCase{"wiring_of_a_resistance", 0, Device(5, 3, 1, 0.0f), {5, 4, 1}, 0.0f, {{133, Bytes({0, 5, 4})}}},
        SettingCase{"mode_of_a_resistance_is_not_sent", 1, Device(5, 3, 1, 0.0f), {5, 3, 2}, 0.0f,
                    {{133, Bytes({1, 5, 3})}}},
        SettingCase{"thermocouple_mode", 0, Device(5, 3, 1, 0.0f), {13, 2, 2}, 0.0f,
                    {{133, Bytes({0, 13, 2})}, {134, Bytes({0, 2})}}},
        SettingCase{"thermocouple_fixed_value_alone", 1, Device(13, 2, 2, 20.0f), {13, 2, 2}, 25.5f,
                    {{133, Bytes({1, 13, 2})}, {131, Bytes({1}) + BigEndian(25.5f)}}},
        SettingCase{"thermocouple_all_three", 0, Device(10, 2, 1, 0.0f), {17, 2, 3}, -5.0f,
                    {{133, Bytes({0, 17, 2})}, {134, Bytes({0, 3})}, {131, Bytes({0}) + BigEndian(-5.0f)}}},
        SettingCase{"no_sensor", 1, Device(5, 3, 1, 0.0f), {0, 2, 1}, 0.0f, {{133, Bytes({1, 0, 2})}}}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

// --- the ZV718 family's build of the page ---

constexpr Variant kZv718 = Variant::Zv718;

TEST(Zv718Sensor, TypesByUnit)
{
    std::vector<int> temperature;
    // Codes 3 to 22 without 13 are 19 types. Here 13 is the millivolt input, while for kDual that
    // is 9 and 13 is a thermocouple, so a code means nothing without its variant.
    for (int code = 3; code <= 22; ++code)
        if (code != 13)
            temperature.push_back(code);
    EXPECT_EQ(Codes(SensorTypes(kZv718, 0, 32)), temperature);
    EXPECT_EQ(temperature.size(), 19u);
    EXPECT_EQ(SensorTypes(kZv718, 0, 36), (std::vector<TypeItem>{{13, "100MV"}}));
    EXPECT_EQ(Codes(SensorTypes(kZv718, 1, 36)), (std::vector<int>{0, 13}));
    for (int unit : {44, 45, 47, 48, 49})
        EXPECT_TRUE(SensorTypes(kZv718, 0, unit).empty()) << "no level measurement: unit " << unit;
}

TEST(Zv718Sensor, FixedColdJunctionRanges)
{
    struct Case {
        int mode;
        const char* text;
        std::optional<float> value;
        int textId;
        bool reset;
    };
    // Mode 2 takes -40 to 85, while modes 0 and 1 still pass -45 and 95. A refusal gives 4745 with
    // a reset in mode 2, and 4746 without one in the others.
    const Case cases[] = {
        {2, "85", 85.0f, 0, false},       {2, "-40", -40.0f, 0, false}, {2, "85.1", std::nullopt, 4745, true},
        {2, "abc", std::nullopt, 4745, true}, {1, "95", 95.0f, 0, false},  {0, "-45", -45.0f, 0, false},
        {1, "95.1", std::nullopt, 4746, false}, {0, "-45.1", std::nullopt, 4746, false},
    };
    for (const Case& c : cases) {
        // The device's bounds play no part in this family.
        const ColdJunctionCheck got = CheckColdJunction(kZv718, c.mode, QString::fromUtf8(c.text), ColdJunctionBounds{0, 1});
        // If the bounds 0 and 1 were applied, 85 and -40 would be refused.
        EXPECT_EQ(got.value, c.value) << c.text;
        if (!c.value) {
            EXPECT_EQ(got.textId, c.textId) << c.text;
            EXPECT_EQ(got.resetEdit, c.reset) << c.text;
        }
    }
}

TEST(Zv718Sensor, RealValuesInTheOrder500First)
{
    // Both 500 and 2000 ohm out of range: the 500-ohm value is named, for either sensor.
    for (int sensor : {0, 1}) {
        // Two values are out of range at once, because a single wrong one would be named whatever
        // the order of the checks.
        const RealValuesCheck got = CheckRealValues(kZv718, sensor, {"1", "1", "3200", "15"});
        EXPECT_FALSE(got.values);
        EXPECT_EQ(got.refused, RealValue::Ohm500) << sensor;
        EXPECT_EQ(got.textId, 4702) << sensor;
    }
    // The dual-sensor family's first sensor checks 2000 ohm first.
    EXPECT_EQ(CheckRealValues(kDual, 0, {"1", "1", "3200", "15"}).refused, RealValue::Ohm2000);
}

TEST(Zv718Sensor, ModeChangeSends134WhateverTheType)
{
    const SensorSetting device = Device(5, 3, 1, 0.0f);
    // The mode goes from 1 to 2 on resistance type 5: kZv718 sends 133 and then 134, kDual sends
    // 133 alone, so holding 134 back for a resistance belongs to kDual.
    EXPECT_EQ(SensorSettingRequests(kZv718, 0, device, {5, 3, 2}, 0.0f),
              (std::vector<DeviceRequest>{{133, Bytes({0, 5, 3})}, {134, Bytes({0, 2})}}));
    EXPECT_EQ(SensorSettingRequests(kDual, 0, device, {5, 3, 2}, 0.0f),
              (std::vector<DeviceRequest>{{133, Bytes({0, 5, 3})}}));
}

} // namespace
