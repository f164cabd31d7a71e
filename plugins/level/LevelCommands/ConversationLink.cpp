/*
 * Binds a page conversation to the four calls of a request list, so SendRequests and RunAlarmRound
 * can drive it without knowing its type; each lambda holds only a reference.
 */
#include "ConversationLink.h"

#include "device/PageConversation.h"

namespace levelcmd {

RequestLink ConversationLink(device::PageConversation& talk)
{
    RequestLink link;
    link.exchange = [&talk](const Request& request) { return talk.Exchange(request.command, request.data); };
    link.report = [&talk](const HartReply& reply) { talk.Report(reply); };
    link.progress = [&talk](int percent) { talk.Progress(percent); };
    link.stopped = [&talk] { return talk.Stopped(); };
    return link;
}

} // namespace levelcmd
