// Arbitrary slave answers and burst frames through the full receive path after the parser sets of
// a device type were entered, so that every registered response parser meets hostile data. The
// type comes from the library's catalog, so a set added there is fuzzed without an edit here.
//
// Input: type pick, device revision, software revision, record index, then frames. Each frame is
// built here with a valid check byte (unless asked otherwise), so that mutations reach the
// parsers instead of dying at the frame check:
//   kind byte: bit 0 burst (else the acknowledge to a request made for it), bit 1 bad check byte,
//              bit 2 raw bytes instead of a frame (count, bytes), bit 3 literal command (two
//              bytes, high first) instead of a registered one (one byte picks it), bit 4 to the
//              other master, bit 5 forced byte count (one byte), bits 6-7 extra preambles
//   response code, device status, data length, data bytes.

#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartParserSets.h"
#include "fuzz/support/ScratchFolder.h"
#include "platform/ProgramFolder.h"
#include "tests/support/HartSlaveFrames.h"

#include <QString>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

namespace {

using testsupport::Bytes;
using testsupport::HartSlaveFrame;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    Bytes bytes(std::size_t n)
    {
        n = std::min(n, size_ - std::min(at_, size_));
        Bytes out(data_ + at_, data_ + at_ + n);
        at_ += n;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Type 0 (base and default sets only) and every type code the catalog has a set for.
const std::vector<WORD>& typeCodes()
{
    static const std::vector<WORD> codes = [] {
        std::vector<WORD> c{0};
        for (const HartTypeSet& set : FieldlinkParserCatalog().typeSets)
            c.insert(c.end(), set.typeCodes.begin(), set.typeCodes.end());
        return c;
    }();
    return codes;
}

constexpr std::size_t kMaxFrames = 16;
constexpr std::size_t kMaxData = 240;

Bytes buildFrame(Input& in, std::uint8_t kind, WORD command, const std::array<BYTE, 5>& address, BYTE index)
{
    const bool burst = kind & 0x01;
    const HartFrameForm form = HartFrameBuilder::FormOf(command);
    HartSlaveFrame frame = form == HartFrameForm::Expanded
        ? HartSlaveFrame::ExpandedAck(address, command)
        : burst                        ? HartSlaveFrame::Burst(address, BYTE(command))
        : form == HartFrameForm::Short ? HartSlaveFrame::ShortAck(index, BYTE(command))
                                       : HartSlaveFrame::LongAck(address, BYTE(command));
    if (burst && form == HartFrameForm::Expanded)
        frame.Delimiter(0x81);
    if (kind & 0x02)
        frame.BadChecksum();
    if (kind & 0x10)
        frame.ToOtherMaster();
    if (kind & 0x20)
        frame.ByteCount(in.byte());
    frame.Preambles(2 + 3 * (kind >> 6));
    const std::uint8_t rsp = in.byte();
    const std::uint8_t status = in.byte();
    frame.Status(rsp, status);
    frame.Data(in.bytes(std::min<std::size_t>(in.byte(), kMaxData)));
    return frame.bytes();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Parser sets may read their settings from the program folder: an empty one of our own
    // keeps the run independent of whatever lies beside the binary.
    platform::SetProgramFolder(QString::fromStdString(fuzzsupport::ScratchFolder().string() + "/"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    Input in(data, size);
    const WORD type = typeCodes()[in.byte() % typeCodes().size()];
    const WORD revision = in.byte();
    const WORD software = in.byte();
    const BYTE index = in.byte() % kHartDevTableCount;

    // A fresh link per input, so that what one input leaves in the records never steers the
    // next; built in the same memory each time, as a new allocation of its size costs page faults
    // that would dominate the run.
    alignas(HartLinkCore) static unsigned char storage[sizeof(HartLinkCore)];
    struct Destroy {
        void operator()(HartLinkCore* c) const { c->~HartLinkCore(); }
    };
    const std::unique_ptr<HartLinkCore, Destroy> core(new (storage) HartLinkCore(FieldlinkParserCatalog()));
    core->SpecialRcv(type, revision, software);
    core->SetCurrentIndex(index);
    const std::shared_ptr<const HartRspRegistry::Map> registered = core->Registry().Snapshot();
    std::vector<WORD> commands;
    for (const auto& entry : *registered)
        commands.push_back(entry.first);
    if (commands.empty())
        commands.push_back(0);

    for (std::size_t n = 0; n < kMaxFrames && !in.empty(); ++n) {
        const std::uint8_t kind = in.byte();
        if (kind & 0x04) {
            const Bytes raw = in.bytes(in.byte());
            core->Feed(raw.data(), raw.size());
            continue;
        }
        WORD command = 0;
        if (kind & 0x08) {
            command = WORD(in.byte() << 8);
            command = WORD(command | in.byte());
        } else {
            command = commands[in.byte() % commands.size()];
        }
        std::array<BYTE, kHartDevTableSize> record{};
        core->CopyDevTable(index, record.data());
        std::array<BYTE, 5> address{};
        std::copy_n(record.begin() + DevTableOffset::LongAddress, address.size(), address.begin());

        const bool burst = kind & 0x01;
        HartTxFrame request;
        const bool asked = !burst && core->PrepareRequest(command, index, nullptr, 0, request);
        const Bytes frame = buildFrame(in, kind, command, address, index);
        core->Feed(frame.data(), frame.size());
        if (asked) {
            // What the caller takes out of an answer: its reply and the reply's text.
            const HartReply reply = core->EndRequest();
            const QString text = ErrCodeText(reply.textId);
            volatile BYTE sink = BYTE(text.size() ^ reply.dataCount ^ reply.data[reply.dataCount ? reply.dataCount - 1 : 0]);
            (void)sink;
        }
    }
    return 0;
}
