/*
 * Sends a list in order and asks for a stop on both sides of each exchange, so a reply that
 * arrives after a stop is not reported.
 */
#include "RequestList.h"

namespace levelcmd {

bool SendRequests(const RequestLink& link, const std::vector<Request>& requests, ProgressSteps steps,
                  OnNoAnswer onNoAnswer)
{
    int i = 0;
    for (const Request& request : requests) {
        ++i;
        if (link.stopped())
            return false;
        // Multiplies before the integer division: with before = 4, request 1 gives 25. Neither
        // step may be 0.
        link.progress(100 * i / steps.before);
        const HartReply reply = link.exchange(request);
        if (link.stopped())
            return false;
        link.progress(100 * i / steps.after);
        link.report(reply);
        if (!reply.Answered() && onNoAnswer == OnNoAnswer::Stop)
            break;
    }
    // Also reached after a missing answer has ended the list, so true does not mean that the
    // device answered.
    return true;
}

} // namespace levelcmd
