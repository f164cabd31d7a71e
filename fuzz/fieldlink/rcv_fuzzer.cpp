// Arbitrary bytes into the receive path: ring, parser, frame checks, dispatch and the pre-checks
// of parsers that read every data byte they are given.

#include "fieldlink/HartLinkCore.h"

#include <cstddef>
#include <cstdint>

namespace {

volatile BYTE g_sink;

BYTE readAll(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    BYTE index = 255;
    if (!CheckRspCodeAndCount(ctx, index, data, count, 0))
        return 0;
    BYTE x = 0;
    for (BYTE i = 0; i < count; ++i)
        x ^= data[i];
    ctx.Record(index).setU8(DevTableOffset::Message, x);
    g_sink = static_cast<BYTE>(x ^ CheckRspCodeIndex(ctx, data));
    return 0;
}

const HartParserCatalog& catalog()
{
    static const HartParserCatalog c{
        [](const HartTypeSetContext&, HartParserSetBuilder& s) {
            for (WORD cmd = 0; cmd < 256; ++cmd)
                s.Enter(cmd, &readAll);
            s.Enter({523, 524, 774}, &readAll);
        },
        nullptr,
        {},
    };
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static HartLinkCore* core = [] {
        auto* c = new HartLinkCore(catalog());
        c->SpecialRcv(0, 0, 0);
        return c;
    }();
    if (size < 2)
        return 0;
    // The first byte picks the request that is outstanding and the current record, the second
    // how the rest is cut into reads.
    const BYTE index = data[0] & 0x3F;
    core->SetCurrentIndex(index);
    HartTxFrame frame;
    const WORD command = (data[0] & 0x40) ? 0 : (data[0] & 0x80) ? 523 : data[1];
    core->PrepareRequest(command, index, nullptr, 0, frame);
    const std::size_t step = 1 + data[1] % 64;
    for (std::size_t at = 2; at < size; at += step)
        core->Feed(data + at, std::min(step, size - at));
    // The link's clock between reads runs whatever arbitration step fell due.
    if (data[1] & 0x80)
        core->Advance();
    const HartReply reply = core->EndRequest();
    g_sink = static_cast<BYTE>(reply.dataCount ^ reply.data[reply.dataCount ? reply.dataCount - 1 : 0]);
    return 0;
}
