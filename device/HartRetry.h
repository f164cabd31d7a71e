#pragma once

// The system's one retry rule for a HART send: send again while the result says no answer came
// (0xFE) or has all of the bits 0x0D set (0xFD, 0xFF), as long as the send limit and the retry
// window allow. Senders differ only in the limits: the scan sends three times without a window,
// WaitHartSendCmd three times within the window, some pages until the window is over.

#include "fieldlink/HartReply.h"
#include "platform/WinTypes.h"

#include <QByteArray>

#include <functional>

class XTimer;

namespace device {

// True for a result that calls for another send.
bool IsRetryResult(BYTE result);

struct RetryRule {
    // Most sends in all; 0 or less: no count limit (then a timer must end the repeats).
    int maxSends = 3;
    // The retry window, already begun; null: none.
    XTimer* timer = nullptr;
    // The repeat condition.
    bool (*repeatWhen)(BYTE result) = &IsRetryResult;
};

// Calls send until the rule says stop and returns its last result. A thread asked to stop makes
// no further send. sends, when given, receives the number of sends made.
BYTE SendWithRetry(const std::function<BYTE()>& send, const RetryRule& rule = {}, int* sends = nullptr);
// The same for exchanges that return their reply: the rule judges each reply's result, and the
// last reply is returned.
HartReply TransactWithRetry(const std::function<HartReply()>& transact, const RetryRule& rule = {},
                            int* sends = nullptr);

// Sends that mean "as many as the retry window allows".
inline constexpr int kUntilWindowEnds = 0;

// One exchange with the device at address through Link() under the retry rule, within a retry
// window (XTimer) begun now: at most maxSends sends, or kUntilWindowEnds. data: at most 255
// bytes, a longer request is refused (0xFF) and nothing is sent. The reply's index is the address.
HartReply TransactInWindow(WORD command, BYTE address, const QByteArray& data, int maxSends = 3);
// The same with the request as the link takes it: length bytes at data (a length without data is
// refused by the link).
HartReply TransactBytesInWindow(WORD command, BYTE address, const BYTE* data, BYTE length, int maxSends = 3);

} // namespace device
