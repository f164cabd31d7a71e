#pragma once

// What a response parser may see and change while it handles one answer: the answer's status
// bytes and address, the records, the converter blocks and the response text id. It exists only
// while the receive path holds the store lock, so parsers never race the exported copies.

#include "fieldlink/HartDevTable.h"
#include "fieldlink/HartRcvRecord.h"

class HartRspContext {
public:
    using ConverterDevBlocks = std::array<ModbusHartDevInfo, kModbusHartDevInfoCount>;

    // candidateIndex: the record an answer may belong to (the request's own index for the answer
    // to a request, the record of the address a burst frame carries).
    HartRspContext(HartDevTables& records, ModbusHartInfo& info, ConverterDevBlocks& devInfo,
                   HartRcvRecord& frame, DWORD& textId, BYTE candidateIndex)
        : records_(records), info_(info), devInfo_(devInfo), frame_(frame), textId_(textId),
          currentIndex_(candidateIndex)
    {
    }

    BYTE RspCode() const { return frame_.rspCode; }
    BYTE DevStatus() const { return frame_.devStatus; }
    WORD Command() const { return frame_.command; }
    const HartRcvRecord& Frame() const { return frame_; }
    BYTE CurrentIndex() const { return currentIndex_; }

    // The record the answer belongs to: the candidate index when that record's address bytes 1 to
    // 5 match the answer's (the master and burst bits of byte 1 not compared), else 64. The result
    // is kept in the answer's index byte.
    BYTE SelectRecord();
    void SetFrameIndex(BYTE index)
    {
        frame_.index = index;
        indexChosen_ = true;
    }
    // Whether a parser chose the answer's record (by selection or by its polling address).
    bool IndexChosen() const { return indexChosen_; }

    HartDevTables& Records() { return records_; }
    HartDevTable& Record(BYTE index) { return records_.at(index); }
    ModbusHartInfo& ConverterInfo() { return info_; }
    ModbusHartDevInfo& ConverterDevInfo(std::size_t i) { return devInfo_.at(i); }

    void SetRspText(DWORD errCodeId) { textId_ = errCodeId; }
    DWORD RspTextId() const { return textId_; }

private:
    HartDevTables& records_;
    ModbusHartInfo& info_;
    ConverterDevBlocks& devInfo_;
    HartRcvRecord& frame_;
    DWORD& textId_;
    BYTE currentIndex_;
    bool indexChosen_ = false;
};

// The shared pre-checks of the parsers. A listed error code (2, 5, 6, 7, 16) sets its text and
// fails; then a missing data pointer or, with expected above 0, another data count fails without a
// text; then the record selection decides. index is 255 after a text or a wrong count.
bool CheckRspCodeAndCount(HartRspContext& ctx, BYTE& index, const BYTE* data, BYTE count, BYTE expected);
bool CheckRspCode(HartRspContext& ctx, BYTE& index, const BYTE* data);
// The same as a result: the record index, or 64 after a text, without data or without a record.
BYTE CheckRspCodeIndex(HartRspContext& ctx, const BYTE* data);
