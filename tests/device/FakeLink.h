/*
 * Replaces the HART link by registering itself with device::SetLink for as long as it lives, so
 * the code under test reaches it without being handed it. Transact takes its result from the queue
 * or the default and fills an answered reply from the status, text id and record fields. The table
 * methods work on that same record, which a test can prepare beforehand and inspect afterwards.
 * Only QueueResults and Transact take the mutex, so the other fields must not be changed while
 * another thread is using the link.
 */
#pragma once

// A link that answers from fixed values and counts what Device asked of it, for the tests that
// check Device's reaction to an answer rather than the exchange itself.

#include "device/HartLinkApi.h"
#include "fieldlink/HartDevTable.h"

#include <QByteArray>

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

namespace devicetest {

class FakeLink : public device::HartLinkApi {
public:
    FakeLink() { device::SetLink(this); }
    // Leaves no link registered rather than the previous one, so two fakes must not overlap in
    // lifetime.
    ~FakeLink() override { device::SetLink(nullptr); }

    // Results of the next sends, in order; once used up every send gives `defaultResult`.
    void QueueResults(std::initializer_list<BYTE> results)
    {
        std::lock_guard lock(mutex);
        queued.insert(queued.end(), results);
    }

    // Each answered send carries the status bytes, text id and record set here.
    HartReply Transact(WORD command, BYTE address, const BYTE* data, BYTE length) override
    {
        std::lock_guard lock(mutex);
        ++sends;
        // Null data is recorded as an empty array whatever length came with it.
        requests.push_back({command, address, QByteArray(reinterpret_cast<const char*>(data), data ? length : 0)});
        HartReply reply;
        reply.result = defaultResult;
        // With {0xFE} queued, the first send gives 0xFE and the second gives defaultResult, 0xF0.
        if (!queued.empty()) {
            reply.result = queued.front();
            queued.pop_front();
        }
        // An unanswered reply carries nothing but its result, so a test cannot mistake the fixed
        // status for a device's answer.
        if (reply.Answered()) {
            reply.command = command;
            reply.responseCode = status[0];
            reply.deviceStatus = status[1];
            reply.textId = textId;
            reply.record = record;
        }
        return reply;
    }
    BYTE GetDevTable(BYTE address, BYTE* out, int length) override
    {
        // Addresses 0 to 63 pass, and all of them share the one record.
        if (length != static_cast<int>(kHartDevTableSize) || address >= 64)
            return 0xFF;
        record.read(0, out, kHartDevTableSize);
        return 0xF0;
    }
    BYTE GetTagDesDate(BYTE, BYTE* out, BYTE length) override
    {
        record.read(DevTableOffset::Tag, out, length);
        return 0xF0;
    }
    void UnpackAscii(const BYTE*, char* out, BYTE count) override
    {
        // Four characters come from three packed bytes: a count of 6 copies the 8 characters of
        // tag. The packed input is ignored and no terminator is written.
        for (int i = 0; i < count * 4 / 3; ++i)
            out[i] = tag[i];
    }
    BYTE SetTableInUse(BYTE, WORD typeCode) override
    {
        record.setU8(DevTableOffset::InUse, 1);
        record.setU16(DevTableOffset::TypeCode, typeCode);
        return 0xF0;
    }
    BYTE ClearDevTable(BYTE) override
    {
        record.fill(0);
        return 0xF0;
    }
    BYTE ResetProductType(BYTE) override
    {
        // Clears one byte of the two-byte product type; the byte after it stays.
        record.setU8(DevTableOffset::ProductType, 0);
        return 0xF0;
    }
    void SetCurrentIndex(BYTE) override {}
    int InitComm(const QString& port) override
    {
        ++inits;
        lastPort = port;
        return 1;
    }
    BYTE ReturnAllThread() override
    {
        ++closes;
        return 0xF0;
    }
    void SpecialRcv(WORD, WORD, WORD) override {}

    struct Request {
        WORD command;
        BYTE address;
        QByteArray data;
        bool operator==(const Request&) const = default;
    };

    std::mutex mutex;
    std::vector<Request> requests;
    std::deque<BYTE> queued;
    BYTE defaultResult = 0xF0;
    int sends = 0;
    // Response code first, device status second.
    BYTE status[2] = {0, 0};
    DWORD textId = ErrCodeId::NoCommandSpecificErrors;
    HartDevTable record = HartDevTable::Initial();
    char tag[9] = "        ";
    std::atomic<int> inits{0};
    std::atomic<int> closes{0};
    QString lastPort;
};

} // namespace devicetest
