#pragma once

// A page job's conversation as the link of a request list (RequestList.h).

#include "RequestList.h"

namespace device {
class PageConversation;
}

namespace levelcmd {

// Exchanges under the conversation's retry rule, reports through it, shows its progress; the
// conversation must outlive the link.
RequestLink ConversationLink(device::PageConversation& talk);

} // namespace levelcmd
