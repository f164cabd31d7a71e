/*
 * Fills a caller's HartParserSetBuilder with the answer parsers one device type set needs, by
 * listing command numbers for each parser family. Each set function draws on one or more families,
 * and the same number can mean a different parser in another family, so a command must be listed
 * under the family whose answer layout the device uses. The "part of" functions enter only a share
 * of a set, and their caller adds the rest. No device data is read here; the choices rest on the
 * lists, the device revision and one INI setting.
 */
#include "fieldlink/MakerParserSets.h"

#include "fieldlink/ConverterBlockResponses.h"
#include "fieldlink/DefaultSetResponses.h"
#include "fieldlink/DisplacerTypeResponses.h"
#include "fieldlink/Kw5530Responses.h"
#include "fieldlink/MakerSetResponses.h"
#include "fieldlink/SharedSettingResponses.h"
#include "fieldlink/UniversalResponses.h"

#include "platform/ProgramFolder.h"
#include "platform/Profile.h"

namespace {

// Commands 15, 215 and the shared 213, 214, 218 to 220 and 241 that every KW5530-family set has.
void enterKw5530Common(HartParserSetBuilder& set, bool with213)
{
    set.Enter(15, &RspReadDeviceInformation);
    EnterMakerSetResponses(set, {215});
    // One parser serves both numbers. The E6EE set alone passes false and so gets neither 213 nor
    // 214.
    if (with213)
        set.Enter({213, 214}, &RspSharedValues213);
    set.Enter({218, 241}, &RspSharedSetting218);
    set.Enter(219, &RspSharedFloatPair219);
    set.Enter(220, &RspSharedFloatPair220);
}

} // namespace

int RussianProductType()
{
    // The result is 0 when the file or the key is absent. The path is joined without a separator,
    // so the folder string has to end in one.
    return platform::GetPrivateProfileInt("RussianProduct", "type", 0,
                                          platform::ProgramFolder() + "VrSetting.ini");
}

void EnterMakerDefaultSet(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    EnterDefaultSetResponses(set, {128, 130, 132, 134, 135, 137, 141, 179, 180, 181, 182, 183, 184, 185, 186,
                                   187, 188, 194});
    EnterMakerSetResponses(set, {189, 190, 191, 192, 199, 200, 201, 202, 211, 215});
    EnterConverterBlockResponses(set, {131, 133, 136, 138, 139, 143, 225, 226});
}

void EnterMakerSetE309(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    EnterDefaultSetResponses(set, {128, 130, 132, 134, 135, 137, 141, 180, 181, 182, 183, 188});
    // 216 and 217 each skip data 0 and store one big-endian 32-bit number, in the same two record
    // fields that the maker-set 213 fills from a single answer.
    EnterMakerSetResponses(set, {215, 216, 217});
    EnterConverterBlockResponses(set, {131, 133, 136, 138, 139, 225, 226});
    set.Enter(218, &RspSharedSetting218);
    set.Enter(219, &RspSharedFloatPair219);
    set.Enter(220, &RspSharedFloatPair220);
    set.Enter({221, 222}, &RspSharedNothing221);
    set.Enter(224, &RspSharedValues224);
}

void EnterMakerPartOfE40BSet(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    EnterDefaultSetResponses(set, {128, 141, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 194});
    // 213 is the maker-set parser here, reading two 32-bit numbers at data 0 and 4, whereas the
    // KW5530 sets enter RspSharedValues213 under that number.
    EnterMakerSetResponses(set, {189, 190, 191, 192, 199, 200, 201, 202, 211, 213, 215});
    EnterConverterBlockResponses(set, {139, 143});
}

// The E40B list without 139, 141, 185, 188 and 213.
void EnterMakerPartOfE185Set(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    EnterDefaultSetResponses(set, {128, 179, 180, 181, 182, 183, 184, 186, 187, 194});
    EnterMakerSetResponses(set, {189, 190, 191, 192, 199, 200, 201, 202, 211, 215});
    EnterConverterBlockResponses(set, {143});
}

// The E185 list without 186, 190 and 191.
void EnterMakerPartOfE635Set(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    EnterDefaultSetResponses(set, {128, 179, 180, 181, 182, 183, 184, 187, 194});
    EnterMakerSetResponses(set, {189, 192, 199, 200, 201, 202, 211, 215});
    EnterConverterBlockResponses(set, {143});
}

void EnterMakerPartOfE0B3Set(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    EnterDefaultSetResponses(set, {205, 206});
    EnterMakerSetResponses(set, {201});
}

void EnterMakerPartOfE0D3Set(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    EnterMakerSetResponses(set, {191});
}

// Takes its parsers from the displacer family alone, although numbers such as 128, 130 and 139
// also occur in the default or converter lists.
void EnterDisplacerSet(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    EnterDisplacerTypeResponses(set, {128, 130, 132, 134, 139, 142, 144, 145, 150, 170, 172});
}

void EnterKw5530SetD5B6(HartParserSetBuilder& set, const HartTypeSetContext& ctx)
{
    enterKw5530Common(set, true);
    EnterKw5530Responses(set, {138, 139, 140, 141, 142, 143, 144, 148, 149, 154, 155});
    // The INI setting is read while the set is being filled, so a changed value counts only for
    // sets filled later. Type 1 asks for the three-byte form, any other value for the usual one.
    EnterKw5530Responses(set, {146, 147}, {.threeByte146 = RussianProductType() == 1});
    // Older revisions answer 134 as the default set reads it.
    if (ctx.deviceRevision >= 2)
        EnterKw5530Responses(set, {134});
}

// 150 to 153 are entered by no other KW5530 set here, and 134 does not depend on the device
// revision as it does for D5B6.
void EnterKw5530SetE72C(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    enterKw5530Common(set, true);
    EnterKw5530Responses(set, {134, 138, 139, 140, 141, 142, 143, 144, 146, 147, 148, 149, 150, 151, 152, 153,
                               154, 155});
}

// Unlike its relatives, this set takes 148 from the default set and asks for the e6ee149 form of
// 149.
void EnterKw5530SetE6EE(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    enterKw5530Common(set, false);
    EnterDefaultSetResponses(set, {148});
    EnterKw5530Responses(set, {138, 139, 140, 141, 142, 143, 144, 146, 147, 149}, {.e6ee149 = true});
}

// Has the same commands as E6A2 and differs only in the three-byte form of 146, which is fixed
// here and not taken from the INI file.
void EnterKw5530SetE6A1(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    enterKw5530Common(set, true);
    EnterKw5530Responses(set, {134, 138, 139, 140, 141, 142, 143, 144, 146, 147, 148, 149},
                         {.threeByte146 = true});
}

void EnterKw5530SetE6A2(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    enterKw5530Common(set, true);
    EnterKw5530Responses(set, {134, 138, 139, 140, 141, 142, 143, 144, 146, 147, 148, 149});
}

// The only KW5530 set that enters 132, 133 and 135 to 137 from the family table; it enters neither
// 148 nor 149.
void EnterKw5530SetE6A3(HartParserSetBuilder& set, const HartTypeSetContext&)
{
    enterKw5530Common(set, true);
    EnterKw5530Responses(set, {132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 146, 147});
}
