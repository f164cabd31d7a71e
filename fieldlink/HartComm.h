#pragma once

// Send, receive and monitor functions of the HART link, as other deliverables call them.

#include "platform/WinTypes.h"

// Sends command to the device at polling address index and waits for its answer: 0xF0 answered,
// 0xFD the wake-up did not belong to this request, 0xFE no answer, 0xFF refused (index 64 or more,
// a length without data, or a frame too long for the transmit buffer).
BYTE HartSendCmd(WORD command, BYTE index, const BYTE* data, BYTE length);
// Waits for the next burst frame; command := its command; returns the answer's index byte.
BYTE HartRcvBurstCmd(BYTE& command);
// Registers the callback told after every frame written and processed; a later call replaces it.
void set_cmd_show(void (*callback)());
// Copies the first length bytes of the 336-byte monitor block; 0xFF for a length above 336 or no buffer.
BYTE HartGetRspCmd(BYTE* buffer, int length);
// Enters the response parsers of a device type (0: the common sets only).
void SpecialRcv(WORD typeCode, WORD deviceRevision, WORD softwareRevision);
