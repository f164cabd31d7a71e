#pragma once

// A deadline of the link arbitration (RT1, the enable window): started for a span from a time,
// stopped, or run out. Once run out it stays so until it is started again or stopped, and it
// calls for one step of the arbitration when it falls due.

#include <chrono>
#include <optional>

// The link's time: monotonic milliseconds of the platform clock.
using LinkTime = std::chrono::milliseconds;

class HartLinkDeadline {
public:
    void Start(LinkTime now, LinkTime span)
    {
        at_ = now + span;
        stepped_ = false;
    }
    void Stop()
    {
        at_.reset();
        stepped_ = false;
    }
    bool Running() const { return at_.has_value(); }
    bool Expired(LinkTime now) const { return at_ && now >= *at_; }
    std::optional<LinkTime> At() const { return at_; }

    // When the step it calls for falls due; none once that step ran or while stopped.
    std::optional<LinkTime> StepDue() const { return stepped_ ? std::nullopt : at_; }
    void MarkStepped() { stepped_ = true; }

private:
    std::optional<LinkTime> at_;
    bool stepped_ = false;
};
