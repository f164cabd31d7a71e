#pragma once

// The checks Apply runs before anything is written, in their fixed order: the first failing
// check names its text and nothing is written.

#include "IdentityFields.h"

#include <functional>

struct ApplyDecision {
    int errorText = 0; // 0: the write may start; else the text id of section "info" to show
    bool polling = false;
    bool message = false;
    bool tagDescriptorDate = false;
    bool assembly = false;
    bool longTag = false;
    int deviceIndex = -1; // the page's device index once accepted
    bool AnyChange() const { return polling || message || tagDescriptorDate || assembly || longTag; }
};

// shown: the values the page displayed (message and descriptor trimmed); entered: the controls;
// previousPolling: the address the device was read at; addressTaken: whether another online
// device answers at an address.
ApplyDecision CheckApply(const IdentityFields& shown, const IdentityFields& entered, int previousPolling,
                         const std::function<bool(int address)>& addressTaken);

// True when the text holds a character of code 0xA0 or above.
bool HasHighChar(const QString& text);
