#pragma once

// Send, receive and monitor functions of the HART link, as other deliverables call them.

#include "fieldlink/HartReply.h"

#include "platform/WinTypes.h"

#include <QString>

#include <cstddef>

// The one way to a field device: sends command to the device at polling address index, waits for
// its answer and returns the exchange's own reply (HartReply.h): result 0xF0 answered, 0xFE no
// answer, 0xFF refused (index 64 or more, a length without data, or a byte count above 255).
HartReply HartTransact(WORD command, BYTE index, const BYTE* data, BYTE length);

// The same with the one-byte result; the reply becomes the calling thread's last exchange, which
// the getters below read.
BYTE HartSendCmd(WORD command, BYTE index, const BYTE* data, BYTE length);
// Makes reply the calling thread's last exchange, for callers that sent with HartTransact and
// hand on to code that reads the getters.
void HartSetLastExchange(const HartReply& reply);
// The calling thread's last exchange (an empty refused reply before the first).
HartReply HartLastExchange();
// The response text of a reply: the language's text of its text id, at most 127 characters.
QString HartResponseText(const HartReply& reply);

// Waits for the next burst frame; command := its command; returns the answer's index byte.
BYTE HartRcvBurstCmd(BYTE& command);
// Registers the callback told after every frame written and processed; a later call replaces it.
void set_cmd_show(void (*callback)());
// Registers the callback handed each frame's 336-byte monitor block as it is written or processed;
// a later call replaces it. It runs on the link's threads and must not wait for other threads.
void SetHartFrameMonitor(HartFrameMonitorFn monitor);
// Copies the first length bytes of the 336-byte monitor block: inside a monitor callback the block
// of the frame it announces, elsewhere the last frame's. 0xFF for a length above 336 or no buffer.
BYTE HartGetRspCmd(BYTE* buffer, int length);
// Enters the response parsers of a device type (0: the common sets only).
void SpecialRcv(WORD typeCode, WORD deviceRevision, WORD softwareRevision);

// --- lifecycle ---
// Enters the common parser sets, clears the receive state, records 0 to 15 and converter blocks 0
// to 5, reads [BurstPlus], opens the port and restarts the reader, which also reads a port that
// only a later send manages to open. TRUE when the port opened.
int InitHartComm(const QString& port);
// Closes the port; the next send opens it again with the same name. 0xF0.
BYTE HartReturnAllThread();
// Opens the port and starts the reader unless it runs: 0xF0 when the port opened, else 0xFF.
BYTE SetSerialPort(const QString& port);

// --- device records (indexes 0 to 63; a larger index is refused and touches nothing) ---
void SetCurrentIndex(BYTE index);
// Type code of the record addressed by the last frame built; 0 before the first.
WORD GetCurTypeCode();
// Each copy checks its exact length: 2508 for the record, 21 for tag, descriptor and date, 24
// for the PV output information. 0xF0 when copied, else 0xFF.
BYTE HartGetDevTable(BYTE index, BYTE* buffer, int length);
BYTE HartGetTagDesDate(BYTE index, BYTE* buffer, BYTE length);
BYTE HartGetPVOutputInf(BYTE index, BYTE* buffer, BYTE length);
// Universal command revision of record (index & 0xFF); 0 for a record beyond the table.
BYTE GetHARTVersion(int index);
BYTE HartGetTableInUse(BYTE index);
BYTE HartSetTableInUse(BYTE index, WORD typeCode);
BYTE ClearDevTable(BYTE index);
BYTE ResetProductType(BYTE index);

// --- the calling thread's last exchange (HartSendCmd on this thread) ---
// buffer[0] := response code, buffer[1] := device status; length must be 2.
BYTE HartGetRspCode(BYTE* buffer, BYTE length);
// Copies the answer's data bytes (at most 253) and returns their count.
int HartGetRspData(BYTE* buffer);
// The same into a buffer of capacity bytes; returns the count copied.
int HartGetRspData(BYTE* buffer, std::size_t capacity);
// Copies the 128-character response text (always terminated; empty when no answer was
// processed). 0xF0.
BYTE HartGetRspCodeResultString(char16_t* buffer);

// Unpacks n Packed-ASCII bytes into 4n/3 characters (whole groups of three only), without a
// terminating zero; the characters are zero until the link was first initialised.
void GetDevAsciiTag(const BYTE* packed, char* out, BYTE n);

// --- converter blocks ---
BYTE GetModbusHartInfo(BYTE* buffer, int length);      // length 92
BYTE GetModbusHartDevInfo(BYTE block, BYTE* buffer, int length); // block 0 to 6, length 48
