// The worker side of the pressure-sensor settings page: every job runs here, on its own slot's
// thread, with VrLock held; results go to the page as posted messages and message boxes.

#include "CDlgCellSetup.h"

#include "CellSetupIds.h"
#include "CellSetupTexts.h"

#include "base/VrLock.h"
#include "base/XTimer.h"
#include "device/HartRetry.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
#include "global/TypedNumber.h"
#include "platform/Prompts.h"

#include <bit>
#include <cstdint>

using namespace cellsetup;

namespace {

constexpr int kLockWait = 5;
constexpr int kSendsPerTry = 3;

// One exchange under the retry rule: at most maxSends sends (0: until the retry window is over).
// beforeSend, when given, runs before every send.
HartReply Exchange(BYTE command, int index, const QByteArray& data, int maxSends,
                   const std::function<void()>& beforeSend = {})
{
    XTimer timer;
    timer.Begin();
    return device::TransactWithRetry(
        [&] {
            if (beforeSend)
                beforeSend();
            return HartTransact(command, static_cast<BYTE>(index),
                                data.isEmpty() ? nullptr : reinterpret_cast<const BYTE*>(data.constData()),
                                static_cast<BYTE>(data.size()));
        },
        {maxSends, &timer});
}

// The device answered and accepted; the status text and lamps go to the information pane.
bool DeviceAccepted(int index, const HartReply& reply)
{
    const bool accepted = VrInfo::ProcessRspCode(index, reply, nullptr) == VrInfo::kAccepted;
    return reply.Answered() && accepted;
}

void Say(HWND page, const QString& text, UINT icon = 0)
{
    platform::MessageBox(page, text, QString(), MB_OK | icon);
}

} // namespace

void CDlgCellSetup::RunJob(HWND page, int index, Slot slot, LPARAM ticket,
                           const std::function<void(HWND, int)>& body)
{
    if (!VrLock::TryLock(kLockWait)) {
        platform::PostMessage(page, MsgJobEnded, static_cast<WPARAM>(slot), ticket);
        return;
    }
    PageLock();
    body(page, index);
    // A stopped job leaves the rest to its stopper, which frees the lock on its behalf.
    if (platform::StopRequested())
        return;
    SetProgress(100);
    const bool longPause = slot == SlotRead || slot == SlotSet || slot == SlotVerify;
    if (!platform::Sleep(longPause ? 200 : 100))
        return;
    SetProgress(0);
    VrLock::UnLock();
    PageUnLock();
    platform::PostMessage(page, MsgPageWorkDone, static_cast<WPARAM>(slot), ticket);
}

void CDlgCellSetup::ReadSensor(int index)
{
    static constexpr int kProgress[] = {33, 66, 100};
    for (BYTE block = 0; block < 3; ++block) {
        if (platform::StopRequested())
            return;
        SetProgress(kProgress[block]);
        const HartReply reply = Exchange(223, index, QByteArray(1, static_cast<char>(block)), kSendsPerTry);
        VrInfo::ProcessRspCode(index, reply, nullptr);
        if (!reply.Answered())
            return;
    }
}

void CDlgCellSetup::WriteSensor(HWND page, int index, const QByteArray& request)
{
    const HartReply reply = Exchange(222, index, request, kSendsPerTry, [this] { SetProgress(30); });
    if (platform::StopRequested())
        return;
    // An answer is judged by its response code; no answer is a failure as it is.
    if (!(reply.Answered() && VrInfo::ProcessRspCode(index, reply, nullptr) == VrInfo::kAccepted))
        Say(page, CellText(TxtSetFailed), MB_ICONERROR);
}

void CDlgCellSetup::VerifySensor(HWND page, int index, const QByteArray& request, const VerifyInput& input)
{
    const HartReply write = Exchange(222, index, request, kSendsPerTry, [this] { SetProgress(30); });
    if (platform::StopRequested())
        return;
    if (!(write.Answered() && VrInfo::ProcessRspCode(index, write, nullptr) == VrInfo::kAccepted)) {
        Say(page, CellText(TxtSetFailed), MB_ICONERROR);
        return;
    }
    static constexpr int kProgress[] = {33, 66, 100};
    for (BYTE block = 0; block < 3; ++block) {
        if (platform::StopRequested())
            return;
        SetProgress(kProgress[block]);
        const HartReply read = Exchange(223, index, QByteArray(1, static_cast<char>(block)), kSendsPerTry);
        // A block the device did not give leaves old values in the record: nothing to judge.
        if (!DeviceAccepted(index, read))
            return;
    }
    HartDevTable record = HartDevTable::Initial();
    HartGetDevTable(static_cast<BYTE>(index), record.data(), static_cast<int>(kHartDevTableSize));
    switch (Verify(record, input)) {
    case VerifyResult::Pass:
        Say(page, CellText(TxtVerifySuccess));
        break;
    case VerifyResult::Fail:
        Say(page, CellText(TxtVerifyFail));
        break;
    case VerifyResult::SpanUnusable:
        Say(page, CellText(TxtVerifyNoSpan));
        break;
    }
}

void CDlgCellSetup::SetPvZero(HWND page, int index)
{
    SetProgress(50);
    const HartReply reply = Exchange(43, index, {}, kSendsPerTry);
    if (platform::StopRequested())
        return;
    if (VrInfo::ProcessRspCode(index, reply, nullptr) != VrInfo::kAccepted)
        Say(page, PtConfigText(TxtPvZeroFailed), MB_ICONERROR);
}

void CDlgCellSetup::ReadPresentValue(HWND page, int index)
{
    SetProgress(30);
    if (!platform::Sleep(200))
        return;
    SetProgress(50);
    const HartReply reply = Exchange(183, index, {}, 0);
    if (!DeviceAccepted(index, reply))
        return;
    // Only an answer of exactly four bytes holding a number is shown; any other leaves the value.
    if (const std::optional<float> value = PresentValue(reply.data.data(), reply.dataCount))
        platform::PostMessage(page, MsgValueRead, static_cast<WPARAM>(std::bit_cast<std::uint32_t>(*value)), 0);
}

void CDlgCellSetup::CorrectRange(HWND page, int index, int point, const QString& valueText, WORD deviceType)
{
    HartDevTable record = HartDevTable::Initial();
    HartGetDevTable(static_cast<BYTE>(index), record.data(), static_cast<int>(kHartDevTableSize));
    const HartReply gate = Exchange(15, index, {}, 0);
    VrInfo::ProcessRspCode(index, gate, nullptr);
    if (!gate.Answered() || platform::StopRequested())
        return;
    SetProgress(30);
    if (!platform::Sleep(200))
        return;
    SetProgress(50);
    if (point == 0) {
        Say(page, PtConfigText(TxtChoosePoint));
        return;
    }
    const std::optional<float> value = ReadTypedNumber<float>(valueText);
    if (!value) {
        Say(page, PtConfigText(TxtReadValueFirst));
        return;
    }
    switch (CheckBias(point, *value, record, deviceType)) {
    case BiasResult::Ok:
        break;
    case BiasResult::LowTooBig:
        Say(page, PtConfigText(TxtLowBias));
        return;
    case BiasResult::UpTooBig:
        Say(page, PtConfigText(TxtUpBias));
        return;
    case BiasResult::SpanUnusable:
        Say(page, CellText(TxtRangeNoSpan));
        return;
    }
    const std::optional<QByteArray> request = RangeCorrectRequest(point, *value);
    if (!request)
        return;
    const HartReply reply = Exchange(182, index, *request, kSendsPerTry);
    if (platform::StopRequested())
        return;
    if (!(reply.Answered() && VrInfo::ProcessRspCode(index, reply, nullptr) == VrInfo::kAccepted))
        Say(page, PtConfigText(TxtRangeFailed), MB_ICONERROR);
}
