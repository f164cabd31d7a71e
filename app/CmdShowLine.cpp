/*
 * Turns a raw monitor block into the two texts of a monitor row. The block's kind selects which
 * pair of time stamps and which tag form the header, and the frame area is then written out as
 * hexadecimal. Nothing is kept between calls.
 */
#include "app/CmdShowLine.h"

#include "fieldlink/MonitorBlock.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

// Each time in the block is 64-bit seconds followed at +8 by 16-bit milliseconds.
QString StampAt(const MonitorBlock& block, std::size_t offset)
{
    // The low half comes first: low 5 and high 1 give 0x100000005 seconds.
    const std::uint64_t low = block.u32(offset);
    const std::uint64_t high = block.u32(offset + 4);
    const auto seconds = static_cast<std::int64_t>(low | high << 32);
    return FormatCmdShowStamp(seconds, block.u16(offset + 8));
}

} // namespace

QString FormatCmdShowStamp(std::int64_t seconds, int millis)
{
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // The comparison catches seconds that a narrower time_t cannot hold.
    if (static_cast<std::int64_t>(t) != seconds || !localtime_r(&t, &local))
        return QString();
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%03d ", local.tm_hour, local.tm_min, local.tm_sec, millis);
    return QString::fromLatin1(text);
}

CmdShowLine FormatCmdShowLine(const BYTE* data, std::size_t size)
{
    CmdShowLine line;
    if (!data || size < kMonitorBlockSize)
        return line;
    MonitorBlock block;
    block.put(0, data, kMonitorBlockSize);

    // The defaults are those of a received frame, so every kind without a case of its own is shown
    // as Recv.
    std::size_t first = MonitorOffset::DelimiterTime;
    std::size_t second = MonitorOffset::ChecksumTime;
    const char16_t* tag = CmdShowTag::Recv;
    switch (block.Kind()) {
    case MonitorKind::Sent:
        first = MonitorOffset::SendStartTime;
        second = MonitorOffset::SendEndTime;
        tag = CmdShowTag::Send;
        break;
    case MonitorKind::ReceivedBurst:
        tag = CmdShowTag::Back;
        break;
    default:
        break;
    }
    line.header = StampAt(block, first) + QLatin1Char(' ') + StampAt(block, second) + QString::fromUtf16(tag);

    // The count comes with the block: never read beyond its frame area.
    const std::size_t count = std::min<std::size_t>(block.FrameLength(), MonitorOffset::FrameCapacity);
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Each byte takes three characters and the prefilled blank remains as separator: 0x3F becomes
    // "3F ", with a trailing blank after the last byte too.
    QByteArray text(static_cast<qsizetype>(count * 3), ' ');
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE b = block.u8(MonitorOffset::Frame + i);
        text[static_cast<qsizetype>(i * 3)] = kHex[b >> 4];
        text[static_cast<qsizetype>(i * 3 + 1)] = kHex[b & 0x0F];
    }
    line.bytes = QString::fromLatin1(text);
    return line;
}
