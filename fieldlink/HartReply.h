#pragma once

// The outcome of one exchange with a field device, handed to the caller that asked: the send
// result, and when an answer came its status bytes, data, response text id and frames, and the
// addressed device's record as the answer's parser left it. It is filled while the link processes
// the answer, so a caller never reads another caller's answer or a record another exchange changed.

#include "fieldlink/ErrCodeText.h"
#include "fieldlink/HartDevTable.h"
#include "fieldlink/MonitorBlock.h"

#include <array>

// Send results.
enum : BYTE {
    HART_SEND_ANSWERED = 0xF0,   // the answer to this request came and was processed
    HART_SEND_LATE_EVENT = 0xFD, // kept for callers' retry rules; the link no longer produces it
    HART_SEND_NO_ANSWER = 0xFE,  // no answer within the answer wait
    HART_SEND_REFUSED = 0xFF,    // index 64 or more, or a request that cannot be framed: nothing sent
};

struct HartReply {
    BYTE result = HART_SEND_REFUSED;
    // The answer's two status bytes: the response code (the communication status when bit 7 is
    // set) and the field device status. Both 0 when no answer came.
    BYTE responseCode = 0;
    BYTE deviceStatus = 0;
    // The command number the answer carries (31 for the refusal of an expanded command by a
    // device that does not know command 31).
    WORD command = 0;
    // The device record the answer was stored in (the polling address of a command-0 answer);
    // kHartDevTableCount when none.
    BYTE recordIndex = static_cast<BYTE>(kHartDevTableCount);
    // The polling address the request was for.
    BYTE index = static_cast<BYTE>(kHartDevTableCount);
    BYTE dataCount = 0;
    std::array<BYTE, 255> data{};
    // The "ErrCode" text id of the answer: NoCommandSpecificErrors unless its response parser chose
    // another; NoText when no answer was processed (none came, or it reported a communication
    // error).
    DWORD textId = ErrCodeId::NoText;
    // The frames as the frame monitor shows them: the request written, and the answer (length 0
    // when none came).
    MonitorBlock requestFrame;
    MonitorBlock answerFrame;
    // The record of the addressed device (index), copied under the link's store lock right after
    // the answer's parser stored what it holds; as the record stood when the request was built (or
    // when its turn was given up) when no answer was parsed; all zero for a refused request.
    HartDevTable record{};

    bool Answered() const { return result == HART_SEND_ANSWERED; }
    // An answer frame came, even one that reported a communication error (result 0xFE).
    bool HasAnswer() const { return answerFrame.FrameLength() > 0; }
};
