#pragma once

// A list of requests sent to one device in order, apart from the page and the link: the pages of
// the family give their conversation as the link, tests a scripted device.

#include "fieldlink/HartReply.h"
#include "platform/WinTypes.h"

#include <QByteArray>

#include <functional>
#include <vector>

namespace levelcmd {

struct Request {
    BYTE command = 0;
    QByteArray data;
    bool operator==(const Request&) const = default;
};

struct RequestLink {
    // One exchange under the retry rule.
    std::function<HartReply(const Request&)> exchange;
    // The outcome to the information pane (VrInfo::ProcessRspCode).
    std::function<void(const HartReply&)> report;
    std::function<void(int percent)> progress;
    // The job is being stopped: nothing more is sent.
    std::function<bool()> stopped;
};

// Progress around request i of a list (counted from 1): 100 * i / before ahead of its exchange,
// 100 * i / after once it is done.
struct ProgressSteps {
    int before = 1;
    int after = 1;
};

enum class OnNoAnswer { Stop, GoOn };

// Sends the requests in order, reporting each outcome. A request that got no answer (send result
// other than 0xF0) ends the list when onNoAnswer says so. False when the job was stopped.
bool SendRequests(const RequestLink& link, const std::vector<Request>& requests, ProgressSteps steps,
                  OnNoAnswer onNoAnswer);

} // namespace levelcmd
