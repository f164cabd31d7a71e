/*
 * Feeds rows of source code, value, target code and expected result to VrGlobal::DevUnitChange,
 * one test per group of units. The expected values follow a two-step path: the source is brought
 * to its group's base unit, then from there to the target. The bases are codes 45, 92, 32, 61, 43
 * and 248. ExpectConversions does the comparing for every test.
 */
#include "global/VrGlobal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Codes are plain ints so that rows stay readable; they are narrowed to BYTE at the call and must
// lie in 0 to 255.
struct Case {
    int source;
    double value;
    int target;
    double expected;
};

void ExpectConversions(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const double got = VrGlobal::DevUnitChange(static_cast<BYTE>(c.source), c.value,
                                                   static_cast<BYTE>(c.target));
        // Relative above 1 and absolute below it: an expected 2000 may be off by 2e-9, while an
        // expected 0 still gets 1e-12 of room for rounding.
        const double tolerance = 1e-12 * std::max(1.0, std::fabs(c.expected));
        EXPECT_NEAR(got, c.expected, tolerance) << c.source << " -> " << c.target << " of " << c.value;
    }
}

TEST(DevUnitChange, DocumentedVectors)
{
    // Two traces: 212 in code 33 gives (212 - 32) * 5 / 9 = 100 in code 32, and 1 in code 236
    // gives 0.1 / 0.001 = 100 in code 41.
    ExpectConversions({
        {45, 2.0, 44, 6.5616798},
        {33, 212.0, 32, 100.0},
        {32, 100.0, 35, 373.15},
        {34, 491.67, 32, 0.0},
        {32, 0.0, 34, 491.67},
        {61, 1.0, 63, 2.2046226218487757},
        {41, 1000.0, 43, 1.0},
        {236, 1.0, 41, 100.0},
        {46, 1.0, 43, 0.15898729492819305},
        {92, 7.0, 92, 7.0},
    });
}

TEST(DevUnitChange, DocumentedQuirks)
{
    // These rows pin the results for pairs that do not belong together. A source of 10 in code 36
    // runs through the Celsius formula, 10 * 9 / 5 + 32 = 50, and code 163 adds 459.67 to that.
    // When the target has no factor in the source's group, the second step is skipped and the base
    // value comes back.
    ExpectConversions({
        {44, 1.0, 61, 0.3048},   // a target outside the group leaves the base unit (metres)
        {36, 10.0, 33, 50.0},    // millivolts taken as degrees Celsius
        {37, 10.0, 35, 283.15},  // so are ohms
        {163, 10.0, 34, 50.0 + 459.67},
        {93, 5.0, 92, 5.0},      // a source in no group is returned unchanged
        {0, 5.0, 45, 5.0},
        {255, 5.0, 45, 5.0},
        {32, 20.0, 36, 20.0},    // no factor into mV: the Celsius value
        {247, 1.0, 45, 0.11303}, // torque rate into a length: newton-metres per degree
    });
}

TEST(DevUnitChange, Length)
{
    // The factors into and out of metres are separate rounded constants, so expectations are
    // spelled with the same constants. For 44 to 47 the product misses 12 by about 5e-11, more
    // than the tolerance of 1.2e-11, so a plain 12.0 would fail.
    ExpectConversions({
        {44, 10.0, 45, 10.0 * 0.3048}, {47, 10.0, 45, 10.0 * 0.0254}, {48, 10.0, 45, 10.0 * 0.01},
        {49, 10.0, 45, 10.0 * 0.001},  {45, 10.0, 44, 10.0 * 3.2808399},
        {45, 10.0, 47, 10.0 * 39.37007874}, {45, 10.0, 48, 10.0 * 100}, {45, 10.0, 49, 10.0 * 1000},
        {44, 1.0, 47, 0.3048 * 39.37007874},  // the foot factor is 3.2808399, not 1/0.3048
        {49, 2500.0, 44, 2500.0 * 0.001 * 3.2808399},
    });
}

TEST(DevUnitChange, Density)
{
    ExpectConversions({
        {90, 2.0, 92, 2000.0}, {91, 2.0, 92, 2000.0}, {96, 2.0, 92, 2000.0}, {97, 2.0, 92, 2.0},
        {98, 2.0, 92, 2.0 * 27679.90471020312},
        {92, 2000.0, 90, 2.0}, {92, 2000.0, 91, 2.0}, {92, 2000.0, 96, 2.0}, {92, 2000.0, 97, 2000.0},
        {92, 2000.0, 98, 2000.0 * 3.612729200008368e-05},
        {98, 1.0, 90, 27679.90471020312 * 0.001},  // the level page's lb/in3 to SGU
    });
}

TEST(DevUnitChange, Temperature)
{
    // Pairs without code 32 still pass through it: 0 in code 35 becomes -273.15, then -273.15 * 9
    // / 5 + 32 = -459.67 in code 33.
    ExpectConversions({
        {33, 50.0, 32, (50.0 - 32.0) * 5.0 / 9.0},
        {34, 600.0, 32, (600.0 - 32.0 - 459.67) * 5.0 / 9.0},
        {35, 300.0, 32, 300.0 - 273.15},
        {32, 37.0, 33, 37.0 * 9.0 / 5.0 + 32.0},
        {32, 37.0, 34, 37.0 * 9.0 / 5.0 + 32.0 + 459.67},
        {32, 37.0, 35, 37.0 + 273.15},
        {35, 0.0, 33, -459.67},
        {33, -40.0, 35, 233.15},
    });
}

TEST(DevUnitChange, Mass)
{
    ExpectConversions({
        {60, 3.0, 61, 3.0 * 0.001}, {62, 3.0, 61, 3.0 * 1000}, {63, 3.0, 61, 3.0 * 0.45359237},
        {64, 3.0, 61, 3.0 * 907.18474}, {65, 3.0, 61, 3.0 * 1016.0469088},
        {125, 3.0, 61, 3.0 * 0.028349523125},
        {61, 3.0, 60, 3.0 * 1000}, {61, 3.0, 62, 3.0 * 0.001}, {61, 3.0, 63, 3.0 * 2.2046226218487757},
        {61, 3.0, 64, 3.0 * 0.001102311310924388}, {61, 3.0, 65, 3.0 * 0.000984206527611061},
        {61, 3.0, 125, 3.0 * 35.27396194958041},
        {63, 1.0, 125, 0.45359237 * 35.27396194958041},
    });
}

TEST(DevUnitChange, Volume)
{
    struct Unit { int code; double factor; };
    // Each factor is the size of one unit in code 43. One number serves both directions,
    // multiplied on the way in and divided on the way out.
    const Unit units[] = {
        {40, 0.003785411784004596}, {41, 0.001}, {42, 0.00454609}, {43, 1}, {46, 0.15898729492819305},
        {110, 0.0352704}, {111, 0.764554857984}, {112, 0.028316846592}, {113, 1.6387064e-05},
        {124, 0.1192404711961448}, {166, 1}, {167, 0.001}, {168, 0.028316846592},
        {170, 0.16368120554035878}, {171, 0.001}, {172, 1}, {236, 0.1}, {240, 1e-09}, {241, 1e-06},
    };
    std::vector<Case> cases;
    for (const Unit& u : units) {
        cases.push_back({u.code, 4.0, 43, 4.0 * u.factor});
        // Code 43 itself would only repeat the identity row added just above.
        if (u.code != 43)
            cases.push_back({43, 4.0, u.code, 4.0 / u.factor});
    }
    // Neither side is the base unit, so both factors apply: 5e6 * 1e-09 / 1e-06 = 5000.
    cases.push_back({240, 5e6, 241, 5e6 * 1e-09 / 1e-06});
    ExpectConversions(cases);
}

TEST(DevUnitChange, TorqueRate)
{
    ExpectConversions({
        {247, 2.0, 248, 2.0 * 0.11303}, {249, 2.0, 248, 2.0 * 1e-07},
        {248, 2.0, 247, 2.0 / 0.11303}, {248, 2.0, 249, 2.0 / 1e-07},
        {247, 1.0, 249, 0.11303 / 1e-07},
    });
}

} // namespace
