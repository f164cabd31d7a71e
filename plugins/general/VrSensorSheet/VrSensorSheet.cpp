/*
 * Runs the page's device traffic on worker threads and brings the results back to the controls. A
 * page event or button gathers its input on the UI thread, disables controls and starts a worker.
 * The worker takes VrLock and the page lock, exchanges commands, frees both and posts
 * MsgPageWorkDone, on which OnMsgWorkDone shows the record and enables the controls. A worker told
 * to stop leaves without unlocking or posting, so whoever stops it must restore the page.
 */
#include "VrSensorSheet.h"

#include "SensorSheetIds.h"
#include "SensorSheetTexts.h"

#include "base/VrLock.h"
#include "device/HartRetry.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

using namespace sensorsheet;

namespace {

constexpr int kWorkerLockWait = 5;
constexpr int kWriteAttempts = 3;
constexpr int kAttemptPause = 200;
constexpr BYTE kReadCurrents = 138;
constexpr BYTE kReadSensorInfo = 139;
constexpr BYTE kSerialNumber = 128;
constexpr BYTE kWriteCurrents = 140;
constexpr BYTE kWriteSensorInfo = 141;
constexpr BYTE kSerialRead = 1;
constexpr int kSerialSendsPerTry = 3;

HartDevTable Record(int index)
{
    return VrDevice::GetDeviceRecord(index);
}

// Stopped is kept apart from NoAnswer because the caller must then return at once, with no message
// and no unlocking.
enum class WriteOutcome { Accepted, Refused, NoAnswer, Stopped };

// Up to three attempts of up to three sends each; the device's answer decides at once.
WriteOutcome WriteWithAttempts(BYTE command, int index, const QByteArray& data)
{
    // Only silence leads to another attempt; a refusal is an answer and ends the loop. Three
    // silent attempts make two pauses, since none follows the last one.
    for (int attempt = 1; attempt <= kWriteAttempts; ++attempt) {
        if (platform::StopRequested())
            return WriteOutcome::Stopped;
        const HartReply reply = device::TransactInWindow(command, static_cast<BYTE>(index), data);
        if (reply.Answered())
            return VrInfo::ProcessRspCode(index, reply, nullptr) == VrInfo::kAccepted ? WriteOutcome::Accepted
                                                                                    : WriteOutcome::Refused;
        if (attempt < kWriteAttempts && !platform::Sleep(kAttemptPause))
            return WriteOutcome::Stopped;
    }
    return WriteOutcome::NoAnswer;
}

} // namespace

VrSensorSheet::VrSensorSheet(QWidget* parent) : CTablePage(IDD, parent) {}

// The workers capture this and use its members, so they have to be stopped before the window and
// the members go.
VrSensorSheet::~VrSensorSheet()
{
    StopJobs();
    DestroyWindow();
}

// The window can be destroyed before the object, so the jobs are stopped here as well; StopJobs
// then runs a second time from the destructor.
void VrSensorSheet::OnDestroy()
{
    StopJobs();
    CTablePage::OnDestroy();
}

void VrSensorSheet::StopJobs()
{
    CleanThread(m_pThdReadData);
    CleanThread(m_pThdSensorInfo);
    CleanThread(m_pThdCurrents);
    CleanThread(m_thdSerialNumber);
}

BOOL VrSensorSheet::OnInitDialog()
{
    CTablePage::OnInitDialog();
    // The rows must be in place before a read reports back, because ShowCodes selects a row by
    // searching for its text. Index -1 keeps the first row from looking like a value of the
    // device.
    for (int k = 0; k < attached::kCodedCount; ++k) {
        if (auto* list = GetDlgItemAs<QComboBox>(kCodedLists[k])) {
            InitComboString(*list, attached::CodedTable(k));
            list->setCurrentIndex(-1);
        }
    }
    Localize();
    if (m_nDevIndex >= 0 && !m_pThdReadData.IsRunning())
        StartRead();
    // This list only displays. EnableButtons skips it, so this one call keeps it disabled for the
    // life of the page.
    EnableButton(IdPressureTypeList, FALSE);
    return TRUE;
}

bool VrSensorSheet::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrSensorSheet> table[] = {
        {MsgPageWorkDone, &VrSensorSheet::OnMsgWorkDone},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrSensorSheet::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrSensorSheet> table[] = {
        {IdSetSensorInfo, BN_CLICKED, &VrSensorSheet::OnBtnSetSensorInfo},
        {IdSetCurrents, BN_CLICKED, &VrSensorSheet::OnBtnSetCurrents},
        {IdSetSerialNumber, BN_CLICKED, &VrSensorSheet::OnBtnSetSerialNumber},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

// Changes texts only, never values or enabled states, so a language change can be applied while a
// job is running.
void VrSensorSheet::Localize()
{
    setWindowTitle(SheetText(TxtCaption));
    for (int k = 0; k < attached::kCodedCount; ++k)
        SetDlgItemText(kCodedLabels[k], SheetText(TxtProcessConnection + k));
    for (int i = 0; i < attached::kCurrentCount; ++i)
        SetDlgItemText(kCurrentLabels[i], SheetText(TxtHighSaturation + i));
    for (int id : {IdSetSensorInfo, IdSetCurrents, IdSetSerialNumber})
        SetDlgItemText(id, SheetText(TxtSet));
    SetDlgItemText(IdMonitorLabel, SheetText(TxtMonitorLabel));
    static constexpr std::pair<int, int> groups[] = {{IdSensorGroup, TxtSensorGroup},
                                                     {IdCurrentGroup, TxtCurrentGroup},
                                                     {IdSerialGroup, TxtSerialGroup},
                                                     {IdMonitorGroup, TxtMonitorGroup}};
    for (const auto& [control, text] : groups)
        if (auto* box = GetDlgItemAs<QGroupBox>(control))
            box->setTitle(SheetText(text));
}

// Jobs switch the controls off when they start; OnMsgWorkDone or OnPageStop switches them on
// again.
void VrSensorSheet::EnableButtons(BOOL enable)
{
    for (int k = 0; k < attached::kCodedCount; ++k)
        if (kCodedLists[k] != IdPressureTypeList)
            EnableButton(kCodedLists[k], enable);
    for (int id : kCurrentEdits)
        EnableButton(id, enable);
    EnableButton(IdSetSensorInfo, enable);
    EnableButton(IdSetCurrents, enable);
}

// --- page hooks ---

void VrSensorSheet::OnPageRefresh()
{
    // Running jobs keep the index they were started with; only jobs started later use the new one.
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    if (m_nDevIndex >= 0 && !m_pThdReadData.IsRunning())
        StartRead();
}

void VrSensorSheet::OnPageActive()
{
    OnPageRefresh();
}

// The three threads are stopped before the page lock is released, since a stopped worker returns
// with that lock still held. It posts no message either, so the controls and the progress bar are
// reset here.
void VrSensorSheet::OnPageStop()
{
    CleanThread(m_pThdReadData);
    CleanThread(m_pThdSensorInfo);
    CleanThread(m_pThdCurrents);
    EnableButtons(TRUE);
    PageUnLock();
    SetProgress(0);
    // The serial-number job is stopped, not awaited: it may be waiting for the UI thread.
    CleanThread(m_thdSerialNumber);
    EnableButton(IdSetSerialNumber, TRUE);
}

void VrSensorSheet::OnPageSelected()
{
    // Stopping comes first because OnPageRefresh starts no read while an earlier one is still
    // running.
    OnPageStop();
    OnPageRefresh();
}

void VrSensorSheet::OnPageDeActive()
{
    // With none of the three slot jobs running, a page lock still set is a leftover and is
    // dropped. A serial-number job does not count as busy, so it does not hold the page and is
    // stopped below.
    if (!IsBusy())
        PageUnLock();
    if (IsLock())
        return; // the tab control keeps a working page
    OnPageStop();
}

void VrSensorSheet::OnPageLocalize()
{
    Localize();
}

BOOL VrSensorSheet::IsBusy()
{
    return m_pThdReadData.IsRunning() || m_pThdSensorInfo.IsRunning() || m_pThdCurrents.IsRunning();
}

// --- showing ---

HartDevTable VrSensorSheet::CopyRecord() const
{
    return Record(m_nDevIndex);
}

// The serial-number job is not among those tested. When it is the one reporting, all three others
// are checked.
bool VrSensorSheet::OtherJobRunning(WPARAM job) const
{
    return (job != JobRead && m_pThdReadData.IsRunning()) || (job != JobSensorInfo && m_pThdSensorInfo.IsRunning())
        || (job != JobCurrents && m_pThdCurrents.IsRunning());
}

// Runs on the UI thread once a worker is over. A show of 0 means the worker never got VrLock, so
// the controls keep what the user entered.
LRESULT VrSensorSheet::OnMsgWorkDone(WPARAM job, LPARAM show)
{
    if (show) {
        // The message carries no values; they are taken from the record as it stands when the
        // message is handled.
        const attached::AttachedRecord values = attached::ReadAttached(CopyRecord());
        switch (job) {
        case JobRead:
            ShowCodes(values);
            ShowCurrents(values);
            ShowSerialNumber(values);
            break;
        case JobSensorInfo:
            ShowCodes(values);
            break;
        case JobCurrents:
            ShowCurrents(values);
            break;
        case JobSerialNumber:
            ShowSerialNumber(values);
            break;
        default:
            break;
        }
    }
    if (job == JobSerialNumber)
        EnableButton(IdSetSerialNumber, TRUE);
    // Another job of the page keeps the controls as it set them.
    if (!OtherJobRunning(job))
        EnableButtons(TRUE);
    return 0;
}

void VrSensorSheet::ShowCodes(const attached::AttachedRecord& values)
{
    // Stored before any list is touched, so that SensorInfoRequest can fall back on a code even
    // where its list shows no row.
    m_deviceCodes = values.codes;
    for (int k = 0; k < attached::kCodedCount; ++k) {
        auto* list = GetDlgItemAs<QComboBox>(kCodedLists[k]);
        if (!list)
            continue;
        // The row whose text is the code's text; none for a code the table does not hold.
        const QString text = attached::CodedTable(k).GetStrByCode(values.codes[k]);
        list->setCurrentIndex(text.isEmpty() ? -1 : list->findText(text));
    }
}

void VrSensorSheet::ShowCurrents(const attached::AttachedRecord& values)
{
    for (int i = 0; i < attached::kCurrentCount; ++i) {
        m_shownCurrents[i] = QString::asprintf("%.2f", static_cast<double>(values.currents[i]));
        SetDlgItemText(kCurrentEdits[i], m_shownCurrents[i]);
    }
}

void VrSensorSheet::ShowSerialNumber(const attached::AttachedRecord& values)
{
    // This copy is what the next entry is compared with to tell whether anything changed.
    m_shownSerialNumber = values.serialNumber;
    SetDlgItemText(IdSerialNumber, values.serialNumber);
}

// --- reading ---

void VrSensorSheet::StartRead()
{
    EnableButtons(FALSE);
    // Handle and index are copied on the UI thread, so the worker stays with one device even if
    // OnPageRefresh changes m_nDevIndex meanwhile.
    const HWND page = GetSafeHwnd();
    const int index = m_nDevIndex;
    m_pThdReadData.Start([this, page, index] { ThreadReadData(page, index); });
}

// Reads the currents, then the sensor information, then the serial number where the device has
// one. A command without an answer ends the sequence, so the later ones are not sent.
void VrSensorSheet::ThreadReadData(HWND page, int index)
{
    // Nothing is locked yet on this path, so there is nothing to free. The message is still
    // needed, as StartRead has disabled the controls.
    if (!VrLock::TryLock(kWorkerLockWait)) {
        platform::Thread::FinishWork();
        platform::PostMessage(page, MsgPageWorkDone, JobRead, 0);
        return;
    }
    PageLock();
    bool answered = true;
    HartDevTable record = Record(index);
    const std::pair<BYTE, int> reads[] = {{kReadCurrents, 50}, {kReadSensorInfo, 100}};
    for (const auto& [command, progress] : reads) {
        if (platform::StopRequested())
            return; // the stopper frees the lock for this worker
        SetProgress(progress);
        // A read is sent again while no answer came, for as long as the retry window lasts.
        const HartReply reply = device::TransactInWindow(command, static_cast<BYTE>(index), QByteArray(),
                                                         device::kUntilWindowEnds);
        VrInfo::ProcessRspCode(index, reply, nullptr);
        // HasSerialNumber below judges the record of the latest reply, not the one fetched before
        // the reads.
        record = reply.record;
        if (!reply.Answered()) {
            answered = false;
            break;
        }
    }
    // Once; its outcome is not judged.
    if (answered && attached::HasSerialNumber(record))
        device::TransactInWindow(kSerialNumber, static_cast<BYTE>(index), QByteArray(1, char(kSerialRead)), 1);
    SetProgress(100);
    // Sleep returns false when the worker is to stop; it then leaves as above, without unlocking
    // or posting.
    if (!platform::Sleep(100))
        return;
    SetProgress(0);
    // Both locks are freed before the message is posted, so a job started from the re-enabled
    // buttons does not find them held by this worker.
    VrLock::UnLock();
    PageUnLock();
    // What the record holds is shown after a failed read too.
    platform::Thread::FinishWork();
    platform::PostMessage(page, MsgPageWorkDone, JobRead, 1);
}

// --- writing the sensor information and the currents ---

void VrSensorSheet::OnBtnSetSensorInfo()
{
    if (m_nDevIndex < 0 || m_pThdSensorInfo.IsRunning())
        return;
    std::array<int, attached::kCodedCount> chosen{};
    for (int k = 0; k < attached::kCodedCount; ++k) {
        auto* list = GetDlgItemAs<QComboBox>(kCodedLists[k]);
        // Row numbers are turned into codes here. A missing list counts as one without a selection
        // and sends back the device's code.
        chosen[k] = list ? attached::CodedTable(k).GetCode(list->currentIndex()) : attached::kNoCode;
    }
    // The request is finished on the UI thread, so the worker never reads a control.
    const QByteArray request = attached::SensorInfoRequest(chosen, m_deviceCodes);
    EnableButtons(FALSE);
    const HWND page = GetSafeHwnd();
    const int index = m_nDevIndex;
    m_pThdSensorInfo.Start(
        [this, page, index, request] { ThreadWrite(page, index, JobSensorInfo, kWriteSensorInfo, request); });
}

void VrSensorSheet::OnBtnSetCurrents()
{
    std::array<QString, attached::kCurrentCount> texts;
    for (int i = 0; i < attached::kCurrentCount; ++i)
        texts[i] = GetDlgItemText(kCurrentEdits[i]);
    const attached::CurrentCheck check = attached::CheckCurrents(texts);
    // The failing position selects the message, the edit and the text to restore alike. With
    // position 1, low saturation is reported and reset while the other three edits keep what was
    // typed. This check comes before the device test, so a bad value is reported even with no
    // device selected.
    if (check.failing >= 0) {
        platform::MessageBox(GetSafeHwnd(), SheetText(TxtHighSaturationRange + check.failing));
        SetDlgItemText(kCurrentEdits[check.failing], m_shownCurrents[check.failing]);
        return;
    }
    if (m_nDevIndex < 0 || m_pThdCurrents.IsRunning())
        return;
    const std::optional<QByteArray> built = attached::CurrentsRequest(check.values);
    if (!built)
        return;
    const QByteArray request = *built;
    EnableButtons(FALSE);
    const HWND page = GetSafeHwnd();
    const int index = m_nDevIndex;
    m_pThdCurrents.Start([this, page, index, request] { ThreadWrite(page, index, JobCurrents, kWriteCurrents, request); });
}

// Serves both the sensor information and the currents; job selects the message texts here and what
// OnMsgWorkDone shows afterwards.
void VrSensorSheet::ThreadWrite(HWND page, int index, WPARAM job, BYTE command, QByteArray request)
{
    if (!VrLock::TryLock(kWorkerLockWait)) {
        platform::Thread::FinishWork();
        platform::PostMessage(page, MsgPageWorkDone, job, 0);
        return;
    }
    PageLock();
    SetProgress(30);
    if (!platform::Sleep(200))
        return;
    SetProgress(50);
    const bool currents = job == JobCurrents;
    // The result message is shown before the locks are freed, so no other job of the page gets
    // VrLock in between.
    switch (WriteWithAttempts(command, index, request)) {
    case WriteOutcome::Accepted:
        platform::MessageBox(page, SheetText(currents ? TxtCurrentsDone : TxtSensorInfoDone));
        break;
    case WriteOutcome::Refused:
    case WriteOutcome::NoAnswer:
        platform::MessageBox(page, SheetText(currents ? TxtCurrentsFailed : TxtSensorInfoFailed));
        break;
    case WriteOutcome::Stopped:
        return;
    }
    SetProgress(100);
    if (!platform::Sleep(100))
        return;
    SetProgress(0);
    VrLock::UnLock();
    PageUnLock();
    // The record as the write's answer left it.
    platform::Thread::FinishWork();
    // Posted with 1 after a failed write too, so the controls return to the values of the record
    // and a refused entry does not stay on show.
    platform::PostMessage(page, MsgPageWorkDone, job, 1);
}

// --- the serial number ---

void VrSensorSheet::OnBtnSetSerialNumber()
{
    const QString kept = m_shownSerialNumber;
    const QString entered = GetDlgItemText(IdSerialNumber).trimmed();
    switch (attached::CheckSerialNumber(kept, entered)) {
    case attached::SerialCheck::TooLong:
        platform::MessageBox(GetSafeHwnd(), InfoText(TxtSerialTooLong));
        // Puts the record's number back in place of the entry, which also renews the copy used for
        // the next comparison.
        ShowSerialNumber(attached::ReadAttached(CopyRecord()));
        return;
    case attached::SerialCheck::Unchanged:
        platform::MessageBox(GetSafeHwnd(), InfoText(TxtNoChange));
        ShowSerialNumber(attached::ReadAttached(CopyRecord()));
        return;
    case attached::SerialCheck::Accepted:
        break;
    }
    // Its button stays off while a serial-number job runs, so none is ever waited for here.
    if (m_thdSerialNumber.IsRunning())
        return;
    // The serial button is not covered by EnableButtons, so it is switched off separately;
    // OnMsgWorkDone and OnPageStop switch it on again.
    EnableButtons(FALSE);
    EnableButton(IdSetSerialNumber, FALSE);
    const HWND page = GetSafeHwnd();
    const int index = m_nDevIndex;
    const QByteArray request = attached::SerialNumberRequest(entered);
    m_thdSerialNumber.Start([this, page, index, request] { ThreadWriteSerialNumber(page, index, request); });
}

// With no device selected, or one without a serial number, nothing is sent. The closing message is
// posted all the same, so the edit returns to the record's number and the button is enabled.
void VrSensorSheet::ThreadWriteSerialNumber(HWND page, int index, QByteArray request)
{
    if (!VrLock::TryLock(kWorkerLockWait)) {
        platform::Thread::FinishWork();
        platform::PostMessage(page, MsgPageWorkDone, JobSerialNumber, 0);
        return;
    }
    PageLock();
    if (index >= 0 && attached::HasSerialNumber(Record(index))) {
        const HartReply reply = device::TransactInWindow(kSerialNumber, static_cast<BYTE>(index), request,
                                                         kSerialSendsPerTry);
        // Tested before the reply is judged, so a stopped worker opens no message box while the
        // page is being left or closed.
        if (platform::StopRequested())
            return;
        if (reply.Answered() && VrInfo::ProcessRspCode(index, reply, nullptr) != VrInfo::kAccepted)
            platform::MessageBox(page, InfoText(TxtSerialFailed));
    }
    if (platform::StopRequested())
        return;
    VrLock::UnLock();
    PageUnLock();
    platform::Thread::FinishWork();
    platform::PostMessage(page, MsgPageWorkDone, JobSerialNumber, 1);
}
