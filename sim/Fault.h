#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hartsim {

enum class FaultKind {
    NoAnswer,       // the device stays silent
    BadCheck,       // the check byte is wrong (XORed with `value`, default 0xFF)
    CommError,      // communication-error answer; `value` is the error byte (default 0x88)
    Busy,           // response code 32, nothing done
    ResponseCode,   // response code `value`, nothing done (withData: handled, data kept)
    ShortData,      // the last `value` data bytes (default 1) left off, byte count to match
    Noise,          // `value` noise bytes (default 4) written before the answer
    Split,          // answer written in pieces of `value` bytes (default half) `delayMs` apart
    Slow,           // answer written after `value` ms (default 500)
};

// One injected fault. It applies to the answers of `device` (loop index; -1: every device) to
// `command` (-1: every command; expanded numbers count as themselves) for `count` answers
// (-1: until removed). Faults of different kinds combine.
struct FaultRule {
    FaultKind kind = FaultKind::NoAnswer;
    int device = -1;
    int command = -1;
    int value = -1; // -1: the kind's default
    int delayMs = -1;
    int count = -1;
    bool withData = false;
};

const char* faultKindName(FaultKind kind);
std::optional<FaultKind> faultKindFromName(const std::string& name);

// "kind=busy,dev=1,cmd=3,value=..,delay=..,count=..,data=1"; the first item may also be the
// bare kind ("busy,dev=1"). Returns nullopt and sets `error` on a mistake.
std::optional<FaultRule> parseFaultRule(const std::string& text, std::string& error);
std::string describeFault(const FaultRule& rule);

} // namespace hartsim
