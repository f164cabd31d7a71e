/*
 * Turns a byte stream into frames with one state per field, from the preambles to the check byte.
 * Feed dispatches on the state, and position_ counts the bytes inside the current multi-byte
 * field, so it must be back at 0 when the next field starts. The record is complete when the sink
 * gets it in OnFrame and stays until a preamble starts the next frame or it is cleared. State and
 * message type are atomics that other threads can read; the record is a plain object and needs the
 * caller's lock.
 */
#include "fieldlink/HartRcvParser.h"

#include "fieldlink/FieldlinkLog.h"
#include "fieldlink/HartFrameBuilder.h"

namespace {
constexpr BYTE kPreamble = 0xFF;
constexpr BYTE kMasterBit = 0x80;

// Message type of a delimiter's low bits; MSG_ERROR for a type that no slave sends.
BYTE msgTypeOfDelimiter(BYTE b)
{
    // 0x86 gives 6, MSG_ACK; 0x81 gives 1, MSG_BACK. The long-address bit 0x80 is outside the
    // mask.
    switch (b & 7) {
    case 1:
        return MSG_BACK;
    case 2:
        return MSG_STX;
    case 3:
        return MSG_NONE;
    case 6:
        return MSG_ACK;
    default:
        return MSG_ERROR;
    }
}
} // namespace

void HartRcvParser::Reset()
{
    record_ = HartRcvRecord{};
    msgType_.store(MSG_NONE, std::memory_order_release);
    position_ = 0;
    expanded_ = false;
    setState(RCV_IDLE);
}

// position_ and expanded_ need no clearing: the first preamble of the next frame resets both.
void HartRcvParser::SetIdle(bool clearRecord)
{
    if (clearRecord) {
        record_ = HartRcvRecord{};
        msgType_.store(MSG_NONE, std::memory_order_release);
    }
    setState(RCV_IDLE);
}

BYTE HartRcvParser::dataBytesExpected() const
{
    // The count includes the two status bytes and, for an expanded command, its two number bytes:
    // a plain count of 7 leaves 5 data bytes. RCV_READ_COUNT has already turned away counts that
    // would go below zero.
    return static_cast<BYTE>(record_.byteCount - (expanded_ ? 4 : 2));
}

void HartRcvParser::Feed(BYTE b)
{
    switch (State()) {
    case RCV_IDLE:
    case RCV_DONE:
        if (b == kPreamble) {
            record_ = HartRcvRecord{};
            record_.preambles = 1;
            position_ = 0;
            expanded_ = false;
            setState(RCV_READ_START);
            FieldlinkLog().Write(5, "RCV_READ_START !!!");
        }
        return;
    case RCV_READ_START:
        readStart(b);
        return;
    case RCV_READ_ADDR:
        readAddress(b);
        return;
    case RCV_READ_CMD:
        // For an expanded command the record's command stays 0 until readStatus has the two number
        // bytes.
        if (b == kHartExpandedCommand)
            expanded_ = true;
        else
            record_.command = b;
        record_.expanded = expanded_;
        setState(RCV_READ_COUNT);
        return;
    case RCV_READ_COUNT:
        if (expanded_ && b == 2) {
            // A device that does not know command 31 (before HART 7) refuses it with the two
            // status bytes alone: a plain answer to command 31.
            expanded_ = false;
            record_.expanded = false;
            record_.command = kHartExpandedCommand;
        } else if (b < (expanded_ ? 4 : 2)) {
            // A count too small for the status bytes (and an expanded command's number) would
            // make the data length wrap and swallow the traffic that follows.
            Reset();
            return;
        }
        record_.byteCount = b;
        position_ = 0;
        setState(RCV_READ_STATUS);
        return;
    case RCV_READ_STATUS:
        readStatus(b);
        return;
    case RCV_READ_DATA:
        if (position_ >= record_.data.size()) {
            Reset();
            return;
        }
        record_.data[position_++] = b;
        if (position_ >= dataBytesExpected()) {
            record_.dataCount = static_cast<BYTE>(position_);
            position_ = 0;
            setState(RCV_READ_CHECK);
        }
        return;
    case RCV_READ_CHECK:
        record_.checksum = b;
        FieldlinkLog().Write(5, "RCV_DONE START!!!");
        // The sink runs before RCV_DONE is published, so a thread that sees RCV_DONE knows OnFrame
        // has returned. The check byte is stored here, not compared.
        sink_.OnFrame(record_);
        expanded_ = false;
        setState(RCV_DONE);
        FieldlinkLog().Write(5, "RCV_DONE !!!");
        return;
    case RCV_SKIP:
        setState(RCV_IDLE);
        return;
    default:
        Reset();
        return;
    }
}

void HartRcvParser::readStart(BYTE b)
{
    if (b == kPreamble) {
        if (record_.preambles < 255)
            ++record_.preambles;
        return;
    }
    // One 0xFF alone does not open a frame: 0xFF 0x86 is dropped, 0xFF 0xFF 0x86 is accepted.
    if (record_.preambles < 2) {
        Reset();
        return;
    }
    const BYTE type = msgTypeOfDelimiter(b);
    // Bits 3 to 6 must be zero, so 0x8E is refused although its low bits say acknowledge. RCV_SKIP
    // then swallows one byte before a preamble is looked for again.
    if ((b & 0x78) != 0 || type == MSG_ERROR) {
        setMsgType(MSG_ERROR);
        setState(RCV_SKIP);
        return;
    }
    setMsgType(type);
    record_.delimiter = b;
    record_.longAddressFlag = (b & 0x80) ? 1 : 0;
    record_.msgTypeCopy = type;
    position_ = 0;
    sink_.OnDelimiter();
    FieldlinkLog().Write(5, "Receive Msg type is %d", type);
    setState(RCV_READ_ADDR);
}

void HartRcvParser::readAddress(BYTE b)
{
    auto takeMasterBit = [this](BYTE first) {
        // Bit 7 clear means the other master: a first byte of 0x26 turns MSG_ACK into MSG_OACK,
        // while 0xA6 leaves it.
        record_.masterBit = first & kMasterBit;
        if (!record_.masterBit) {
            if (record_.msgType == MSG_ACK)
                setMsgType(MSG_OACK);
            else if (record_.msgType == MSG_BACK)
                setMsgType(MSG_OBACK);
        }
    };
    if (!record_.longAddressFlag) {
        record_.shortAddress = b;
        record_.index = b & 0x3F;
        takeMasterBit(b);
        FieldlinkLog().Write(5, "RCV_READ_ADDR SHORT Receive Msg type %d", record_.msgType);
        setState(RCV_READ_CMD);
        return;
    }
    if (position_ >= 5) {
        Reset();
        return;
    }
    if (position_ == 0) {
        takeMasterBit(b);
        FieldlinkLog().Write(5, "RCV_READ_ADDR LONG Receive Msg type %d", record_.msgType);
    }
    record_.longAddress[position_++] = b;
    if (position_ == 5) {
        position_ = 0;
        setState(RCV_READ_CMD);
    }
}

void HartRcvParser::readStatus(BYTE b)
{
    switch (position_++) {
    case 0:
        record_.rspCode = b;
        break;
    case 1:
        record_.devStatus = b;
        break;
    case 2:
        // High byte first: 0x02 then 0x01 gives command 513.
        record_.command = static_cast<WORD>(b << 8);
        break;
    default:
        record_.command = static_cast<WORD>(record_.command | b);
        break;
    }
    const unsigned statusBytes = expanded_ ? 4 : 2;
    if (position_ < statusBytes)
        return;
    position_ = 0;
    record_.dataCount = 0;
    // A frame without data must go straight to the check byte, or RCV_READ_DATA would take that
    // byte as data.
    setState(record_.byteCount == statusBytes ? RCV_READ_CHECK : RCV_READ_DATA);
}
