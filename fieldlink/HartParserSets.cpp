/*
 * Builds the one catalog that maps a device's type code to functions entering its command parsers:
 * a base set, a default set and a table of rows keyed by type codes. The catalog is given the
 * functions, not their entries; each fills the HartParserSetBuilder it is handed when it is
 * called. A context describing the device goes along, so a set can vary by device.
 */
#include "fieldlink/HartParserSets.h"

#include "fieldlink/CommonPracticeResponses.h"
#include "fieldlink/InstrumentParserSets.h"
#include "fieldlink/UniversalResponses.h"
#include "fieldlink/LevelMeterResponses.h"
#include "fieldlink/MakerParserSets.h"
#include "fieldlink/SharedSettingResponses.h"
#include "fieldlink/PressureDisplayResponses.h"
#include "fieldlink/PressureTransmitterResponses.h"

namespace {

// The universal and common-practice commands, the same for every device.
void enterBaseSet(const HartTypeSetContext&, HartParserSetBuilder& set)
{
    // The context parameter is unnamed and unused, so these entries cannot depend on the device's
    // type or revision.
    EnterUniversalParsers(set);
    EnterCommonPracticeParsers(set);
}

// The device-specific commands of type 0 and of every type code without a set of its own.
void enterDefaultSet(const HartTypeSetContext& ctx, HartParserSetBuilder& set)
{
    // Only this call sees the context; the seven shared commands below are entered alike for every
    // type that gets this set.
    EnterMakerDefaultSet(set, ctx);
    set.Enter(217, &RspSharedSetting217);
    set.Enter(218, &RspSharedSetting218);
    set.Enter(219, &RspSharedFloatPair219);
    set.Enter(220, &RspSharedFloatPair220);
    // Two command numbers share one parser here; 223 gets no entry in this function.
    set.Enter({221, 222}, &RspSharedNothing221);
    set.Enter(224, &RspSharedValues224);
}

} // namespace

// The static local is built on the first call, once even if several threads arrive together, and
// the reference stays valid until the program exits. The table is const, so only what a row's
// function enters can change at run time.
const HartParserCatalog& FieldlinkParserCatalog()
{
    // One row per device-type set: { {type codes...}, function entering its commands }. A set
    // function may pick variants by ctx.deviceRevision or read its own settings each time it runs.
    static const HartParserCatalog catalog{
        &enterBaseSet,
        &enterDefaultSet,
        {
            {{0xE0B3, 0xE0CF, 0xE71B},
             [](const HartTypeSetContext& c, HartParserSetBuilder& s) {
                 // The catalog's functions take the context first and the Enter functions take the
                 // builder first, so each row's lambda swaps them. This row joins two parts:
                 // 0xE0CF, for example, gets the maker's commands and then the pressure
                 // transmitter's.
                 EnterMakerPartOfE0B3Set(s, c);
                 EnterPressureTransmitterSet(s, c);
             }},
            {{0xE0D3}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) {
                 // 0xE0D3 has a maker part of its own, which the row for 0xE0D1 does not enter, so
                 // the two level-meter codes cannot share a row.
                 EnterMakerPartOfE0D3Set(s, c);
                 EnterLevelMeterE0D3Set(s, c);
             }},
            {{0xE0D1}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterLevelMeterE0D1Set(s, c); }},
            {{0xE2E1, 0xE2E2}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterPressureDisplaySet(s, c); }},
            {{0x1304, 0xE0E1}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterDisplacerSet(s, c); }},
            {{std::begin(kKw5530GroupTypeCodes), std::end(kKw5530GroupTypeCodes)},
             [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterKw5530SetD5B6(s, c); }},
            {{0xE72C}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterKw5530SetE72C(s, c); }},
            {{0xE6EE}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterKw5530SetE6EE(s, c); }},
            {{0xE6A1}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterKw5530SetE6A1(s, c); }},
            {{0xE6A2}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterKw5530SetE6A2(s, c); }},
            {{0xE6A3}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterKw5530SetE6A3(s, c); }},
            {{0xE309, 0xE40A, 0xE4A6}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterMakerSetE309(s, c); }},
            {{0xE185, 0xE3E0, 0xE575, 0xEE98},
             [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterTemperatureE185Set(s, c); }},
            {{0xE40B, 0xE4A8}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterTemperatureE40BSet(s, c); }},
            {{0xE635}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterTemperatureE635Set(s, c); }},
            {{0xE71F}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterTemperatureE71FSet(s, c); }},
            {{0xE186}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterTotaliserSet(s, c); }},
            {{0x00FF}, [](const HartTypeSetContext& c, HartParserSetBuilder& s) { EnterFlowMeterSet(s, c); }},
        },
    };
    return catalog;
}
