/*
 * Copies the values in the answers to a group of setting commands into the record that
 * AnswerFields selects. A storing parser first passes the response code through AcceptRspCode,
 * then selects the record, then writes. The parsers return 0 whether or not anything was stored,
 * so the return value does not tell a caller about success. Some commands have two layouts, plain
 * or led by a selector byte, and the data count tells them apart. EnterSharedSettingParsers binds
 * command numbers to parsers in the set it is given.
 */
#include "fieldlink/SharedSettingResponses.h"

#include "fieldlink/AnswerFields.h"
#include "fieldlink/LevelPressureCodes.h"
#include "fieldlink/LevelPressureOffsets.h"

namespace off = SharedSettingOffset;
using LevelPressureCodes::kFive;

namespace {

constexpr BYTE kSelectorZero = 0;
constexpr BYTE kPlainSettingCount = 1;
constexpr BYTE kPlainPairCount = 8;
constexpr BYTE kValues224Count = 12;

// 219 and 220 take either the plain pair, or selector 0 followed by the one value the command
// names; any other selector stores nothing.
BYTE storeFloatPair(HartRspContext& ctx, const BYTE* data, BYTE count, std::size_t selected)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f)
        return 0;
    // The count is tested before the selector, so 8 bytes are taken as the plain pair even when
    // data 0 is 0. With 5 bytes, a 0 and then a value, only the field named by selected is written
    // and its partner keeps what it held.
    if (count == kPlainPairCount) {
        f->HostOrder32(off::FloatPairFirst, 0);
        f->HostOrder32(off::FloatPairSecond, 4);
    } else if (f->Has(0, 1) && f->At(0) == kSelectorZero) {
        f->HostOrder32(selected, 1);
    }
    return 0;
}

} // namespace

BYTE RspSharedValues213(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f)
        return 0;
    f->HostOrder32(off::Value213First, 0);
    f->HostOrder32(off::Value213Second, 4);
    return 0;
}

BYTE RspSharedSetting217(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // AcceptRspCode stands first in the condition, so it also runs for an answer whose count is
    // wrong. Unlike 218, this parser has no selector form.
    if (!AcceptRspCode(ctx, kFive) || count != kPlainSettingCount)
        return 0;
    if (auto f = AnswerFields::Select(ctx, data, count))
        f->Byte(off::SettingByte, 0);
    return 0;
}

BYTE RspSharedSetting218(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive))
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f)
        return 0;
    // A single byte is the setting itself, even if it is 0. Otherwise data 0 must be 0 and the
    // setting follows it: 0, 5 stores 5, while 1, 5 stores nothing.
    if (count == kPlainSettingCount)
        f->Byte(off::SettingByte, 0);
    else if (f->Has(0, 1) && f->At(0) == kSelectorZero)
        f->Byte(off::SettingByte, 1);
    return 0;
}

BYTE RspSharedFloatPair219(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return storeFloatPair(ctx, data, count, off::FloatPairFirst);
}

BYTE RspSharedFloatPair220(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    return storeFloatPair(ctx, data, count, off::FloatPairSecond);
}

BYTE RspSharedNothing221(HartRspContext&, const BYTE*, BYTE)
{
    // The answer only confirms the command: no text of its own, nothing kept.
    return 0;
}

BYTE RspSharedValues224(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    if (!AcceptRspCode(ctx, kFive) || count != kValues224Count)
        return 0;
    auto f = AnswerFields::Select(ctx, data, count);
    if (!f)
        return 0;
    f->HostOrder32(off::Value224First, 0);
    f->HostOrder32(off::Value224Second, 4);
    f->HostOrder32(off::Value224Third, 8);
    return 0;
}

void EnterSharedSettingParsers(HartParserSetBuilder& set, std::initializer_list<WORD> commands)
{
    for (WORD command : commands) {
        switch (command) {
        case 213:
        case 214:
            set.Enter(command, &RspSharedValues213);
            break;
        case 217:
            set.Enter(command, &RspSharedSetting217);
            break;
        case 218:
        case 241:
            set.Enter(command, &RspSharedSetting218);
            break;
        case 219:
            set.Enter(command, &RspSharedFloatPair219);
            break;
        case 220:
            set.Enter(command, &RspSharedFloatPair220);
            break;
        case 221:
        case 222:
            set.Enter(command, &RspSharedNothing221);
            break;
        case 224:
            set.Enter(command, &RspSharedValues224);
            break;
        default:
            break;
        }
    }
}
