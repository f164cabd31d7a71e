#pragma once

// The parser sets, or the parts of sets, made of the default-set, maker-set, converter-block,
// KW5530-family and displacer-family parsers. A set function of another family calls the
// "part of" function of its set beside its own parsers.

#include "fieldlink/HartRspRegistry.h"

// The default set: everything but its shared 213-to-224 parsers.
void EnterMakerDefaultSet(HartParserSetBuilder& set, const HartTypeSetContext& ctx);

// Parts of the temperature, pressure and level sets.
void EnterMakerPartOfE40BSet(HartParserSetBuilder& set, const HartTypeSetContext& ctx); // 0xE40B, 0xE4A8
void EnterMakerPartOfE185Set(HartParserSetBuilder& set, const HartTypeSetContext& ctx); // 0xE185 group
void EnterMakerPartOfE635Set(HartParserSetBuilder& set, const HartTypeSetContext& ctx); // 0xE635, 0xE71F
void EnterMakerPartOfE0B3Set(HartParserSetBuilder& set, const HartTypeSetContext& ctx); // 0xE0B3 group
void EnterMakerPartOfE0D3Set(HartParserSetBuilder& set, const HartTypeSetContext& ctx); // 0xE0D3

// Whole sets.
void EnterMakerSetE309(HartParserSetBuilder& set, const HartTypeSetContext& ctx); // 0xE309, 0xE40A, 0xE4A6
void EnterDisplacerSet(HartParserSetBuilder& set, const HartTypeSetContext& ctx); // 0x1304, 0xE0E1
// The KW5530 family: 0xD5B6 and its group; 134 only from device revision 2, 146 and 147 in the
// form [RussianProduct] type asks for.
void EnterKw5530SetD5B6(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
void EnterKw5530SetE72C(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
void EnterKw5530SetE6EE(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
void EnterKw5530SetE6A1(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
void EnterKw5530SetE6A2(HartParserSetBuilder& set, const HartTypeSetContext& ctx);
void EnterKw5530SetE6A3(HartParserSetBuilder& set, const HartTypeSetContext& ctx);

// The type codes of the 0xD5B6 group.
inline constexpr WORD kKw5530GroupTypeCodes[] = {0xD5B6, 0xD5B7, 57736,  0xE57B, 0xE598,
                                                 0xE5BF, 0xE6D5, 0xE6E7, 0xE6FF, 0xE72B};

// [RussianProduct] type of VrSetting.ini in the program folder, read afresh at each call.
int RussianProductType();
