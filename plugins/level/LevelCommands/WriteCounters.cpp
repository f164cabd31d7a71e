/*
 * Decodes three neighbouring 16-bit words of the record, most significant byte first; the record
 * must hold six bytes from Words150 on.
 */
#include "WriteCounters.h"

#include "fieldlink/MakerRecordOffsets.h"

namespace levelcmd {

namespace {

WORD BigEndianWord(const BYTE* p)
{
    return static_cast<WORD>((p[0] << 8) | p[1]);
}

} // namespace

WriteCounters WriteCountersOf(const BYTE* record)
{
    const BYTE* words = record + MakerRecordOffset::Words150;
    return {BigEndianWord(words), BigEndianWord(words + 2), BigEndianWord(words + 4)};
}

} // namespace levelcmd
