/*
 * Fills the command tables of the temperature transmitters, the totaliser and the flow meter: each
 * entry ties a command number to the parser that reads its answer, and no answer is parsed here.
 * The temperature sets are built in layers, the maker's part first, then shared settings and the
 * sensor block, then what the type has of its own. Two of them go through one common helper and
 * add the forms in which they differ. The totaliser and flow meter sets are plain lists without
 * these layers.
 */
#include "fieldlink/InstrumentParserSets.h"

#include "fieldlink/BurstConfigResponses.h"
#include "fieldlink/FlowMeterResponses.h"
#include "fieldlink/LevelMeterResponses.h"
#include "fieldlink/MakerParserSets.h"
#include "fieldlink/SharedSettingResponses.h"
#include "fieldlink/TemperatureExtensionResponses.h"
#include "fieldlink/TemperatureSensorResponses.h"
#include "fieldlink/TemperatureSettingResponses.h"
#include "fieldlink/TotaliserResponses.h"
#include "fieldlink/UniversalResponses.h"

namespace {

constexpr WORD kE40BFourValueRevision = 2;

// Commands 130 to 138, the same in every temperature set.
void enterSensorBlock(HartParserSetBuilder& set)
{
    set.Enter(130, &RspTemp130);
    set.Enter(131, &RspTemp131);
    set.Enter(132, &RspTemp132);
    set.Enter(133, &RspTemp133);
    set.Enter(134, &RspTemp134);
    set.Enter(135, &RspTemp135);
    set.Enter(136, &RspTemp136);
    set.Enter(137, &RspTemp137);
    set.Enter(138, &RspTemp138);
}

// Kept apart from enterE635Common because 0xE71F answers these four numbers in a second form; the
// E185 and E635 sets call it, while the E71F set enters its own four.
void enterFirstFormOf242(HartParserSetBuilder& set)
{
    set.Enter(242, &RspTemp242);
    set.Enter(243, &RspTemp243);
    set.Enter(244, &RspTemp244);
    set.Enter(245, &RspTemp245);
}

// What 0xE635 and 0xE71F share; the caller enters the commands whose forms differ.
void enterE635Common(HartParserSetBuilder& set, const HartTypeSetContext& ctx)
{
    EnterMakerPartOfE635Set(set, ctx);
    set.Enter(188, &RspProductTypeOrBlock188);
    EnterSharedSettingParsers(set, {213, 214, 217, 218, 219, 220, 221, 222});
    enterSensorBlock(set);
    set.Enter({155, 156}, &RspTempCoefficients);
    set.Enter(141, &RspTemp141);
    set.Enter({185, 186}, &RspTemp185);
    set.Enter({227, 228}, &RspTemp227);
    set.Enter(234, &RspTemp234);
    set.Enter(235, &RspTemp235);
    // The RspTempExt parsers stand where the E185 set has RspTemp139 and RspTemp153, so the
    // entries for 139, 153 and 154 cannot be copied between the two sets.
    set.Enter({139, 140}, &RspTempExt139);
    set.Enter({146, 147}, &RspTempExt146);
    set.Enter({148, 149}, &RspTempExt148);
    set.Enter({150, 151}, &RspTempExt150);
    set.Enter(152, &RspTempExt152);
    set.Enter({153, 154}, &RspTempExt153);
    set.Enter(190, &RspTempExt190);
    set.Enter(191, &RspTempExt191);
    set.Enter({231, 232}, &RspTempExt231);
    set.Enter({250, 251}, &RspTempExt250);
    set.Enter(252, &RspTempExt252);
    set.Enter(103, &RspWriteBurstPeriod);
    set.Enter(104, &RspWriteBurstTrigger);
    set.Enter(105, &RspReadBurstConfiguration);
    set.Enter(107, &RspWriteBurstVariables);
    // 774, like 523 and 524 below, does not fit in a byte, so command numbers in these sets must
    // stay wider than a BYTE.
    set.Enter(774, &RspBurstExpanded774);
}

} // namespace

void EnterTemperatureE185Set(HartParserSetBuilder& set, const HartTypeSetContext& ctx)
{
    EnterMakerPartOfE185Set(set, ctx);
    set.Enter(188, &RspProductTypeOrBlock188);
    EnterSharedSettingParsers(set, {217, 218, 219, 220, 221, 222});
    enterSensorBlock(set);
    set.Enter({155, 156}, &RspTempCoefficients);
    // Here 223 and 224 differ from each other, four values against three; in the other temperature
    // sets both numbers share one parser.
    set.Enter(223, &RspTempSensorFourValues);
    set.Enter(224, &RspTempSensorThreeValues);
    enterFirstFormOf242(set);
    set.Enter(139, &RspTemp139);
    set.Enter(141, &RspTemp141);
    set.Enter({153, 154}, &RspTemp153);
    set.Enter(185, &RspTemp185);
    set.Enter(227, &RspTemp227);
    set.Enter(229, &RspTemp229);
    set.Enter(234, &RspTemp234);
    set.Enter(235, &RspTemp235);
}

void EnterTemperatureE40BSet(HartParserSetBuilder& set, const HartTypeSetContext& ctx)
{
    EnterMakerPartOfE40BSet(set, ctx);
    EnterSharedSettingParsers(set, {217, 218, 219, 220, 221, 222});
    enterSensorBlock(set);
    // The test is for equality, not for a minimum: revision 2 gets the four-value parser for both
    // commands, while revisions 1 and 3 get the three-value one.
    const HartRspParser perSensor =
        ctx.deviceRevision == kE40BFourValueRevision ? &RspTempSensorFourValues : &RspTempSensorThreeValues;
    set.Enter({223, 224}, perSensor);
}

void EnterTemperatureE635Set(HartParserSetBuilder& set, const HartTypeSetContext& ctx)
{
    enterE635Common(set, ctx);
    set.Enter({223, 224}, &RspTempSensorFiveValues);
    enterFirstFormOf242(set);
    set.Enter(229, &RspTemp229);
    set.Enter({523, 524}, &RspTempNibblesE635);
}

void EnterTemperatureE71FSet(HartParserSetBuilder& set, const HartTypeSetContext& ctx)
{
    // A command added to the helper reaches 0xE635 as well, so one whose form differs between the
    // two types must be entered in each set instead.
    enterE635Common(set, ctx);
    set.Enter({223, 224}, &RspTempSensorSixValues);
    set.Enter(242, &RspTemp242Second);
    set.Enter(243, &RspTemp243Second);
    set.Enter(244, &RspTemp244Second);
    set.Enter(245, &RspTemp245Second);
    set.Enter(229, &RspTemp229Second);
    set.Enter({523, 524}, &RspTempNibblesE71F);
}

// The context goes unnamed because nothing here depends on type or revision. 188 gets the
// totaliser's own parser, not the RspProductTypeOrBlock188 of the temperature sets.
void EnterTotaliserSet(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    set.Enter(15, &RspReadDeviceInformation);
    set.Enter(35, &RspTotaliserRange);
    set.Enter({36, 37}, &RspTotaliserTextOnly);
    set.Enter(40, &RspTotaliserFixedCurrent);
    set.Enter({45, 46}, &RspTotaliserTrim);
    set.Enter(128, &RspTotaliser128);
    set.Enter({133, 134}, &RspTotaliser133);
    set.Enter({137, 138}, &RspTotaliser137);
    set.Enter({139, 140}, &RspTotaliser139);
    set.Enter(142, &RspTotaliser142);
    set.Enter(146, &RspTotaliser146);
    set.Enter({149, 150}, &RspTotaliser149);
    set.Enter(151, &RspTotaliser151);
    set.Enter(188, &RspTotaliser188);
}

void EnterFlowMeterSet(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    set.Enter(6, &RspWritePollingAddress);
    set.Enter(7, &RspReadLoopConfiguration);
    set.Enter(45, &RspFlowZeroTrim);
    set.Enter(46, &RspFlowGainTrim);
    // From here on the numbers overlap those of the shared settings and the temperature sets, but
    // the parsers are the flow meter's own.
    set.Enter({216, 217}, &RspFlow216);
    set.Enter({218, 219}, &RspFlow218);
    set.Enter({220, 221}, &RspFlow220);
    set.Enter(222, &RspFlow222);
    set.Enter(223, &RspFlow223);
    set.Enter(224, &RspFlow224);
    set.Enter(225, &RspFlow225);
    set.Enter({226, 227}, &RspFlow226);
    set.Enter({228, 229}, &RspFlow228);
    set.Enter({230, 231}, &RspFlow230);
    set.Enter({232, 233}, &RspFlow232);
    set.Enter({234, 235}, &RspFlow234);
    set.Enter(236, &RspFlow236);
    set.Enter(237, &RspFlowDeviceId);
    set.Enter(238, &RspFlow238);
    set.Enter(239, &RspFlow239);
    set.Enter(240, &RspFlow240);
}
