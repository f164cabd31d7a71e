/*
 * Runs the identity page: it reads a device, shows its record and writes the user's changes. A
 * refresh starts a read worker that takes VrLock, sends the read commands and posts
 * MsgPageWorkDone, whose handler fills the controls. Apply checks the entries against m_shown,
 * packs the accepted ones into a WritePlan and starts a write worker that ends with the same
 * message. m_nDevIndex is both the record index and the polling address, and m_byPrevPolling is
 * the address the device was read at. Workers that are stopped leave without posting, and the
 * stopping side releases what they held.
 */
#include "VrDlgBasicInfo.h"

#include "BasicInfoIds.h"
#include "BasicInfoTemplate.h"
#include "BasicInfoTexts.h"
#include "IdentityRequests.h"
#include "IdentityView.h"

#include "base/Edition.h"
#include "base/Language.h"
#include "base/VrLock.h"
#include "device/HartRetry.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "device/VrDeviceMgr.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"
#include "platform/UiThread.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <functional>

using namespace basicinfo;

namespace {

constexpr int kWorkerLockWait = 5;
constexpr int kSendsPerTry = 3;
// The "ID No" of the special family in the Russian edition: "0X" and eight hex digits.
const QString kIdNoText = QStringLiteral("0X4C510001");
const QString kNameText = QStringLiteral("LQT4611");

// Fetches the record anew on each call, so code that has just sent a command must call it again to
// see the result. A negative index gives a default record instead of a lookup.
HartDevTable Record(int index)
{
    return index >= 0 ? VrDevice::GetDeviceRecord(index) : HartDevTable{};
}

// One send of the write job: three sends at most within the retry window.
HartReply SendLoop(WORD command, int index, const QByteArray& data)
{
    return device::TransactInWindow(command, static_cast<BYTE>(index), data, kSendsPerTry);
}

// Whether the device took the command: it answered and its response code says so.
bool DeviceAccepted(const HartReply& reply, int index)
{
    // No answer counts as not accepted, and the response code is then not looked at.
    return reply.Answered() && VrInfo::ProcessRspCode(index, reply, nullptr) == VrInfo::kAccepted;
}

// Commands 190 sub-codes 1 and 2 bring the guarded device's access state into the record.
void ReadAccessState(int index)
{
    // The explicit length is needed because the data starts with a zero byte; as a plain C string
    // it would be empty.
    SendLoop(190, index, QByteArray("\x00\x01", 2));
    SendLoop(190, index, QByteArray("\x00\x02", 2));
}

// The device cells' texts are read by the tree on the UI thread: a worker changes a cell there,
// and waits until it is done (a page being closed stops the wait, and the change is skipped).
void OnUiThread(const std::function<void()>& change)
{
    platform::CallOnThread(platform::UiThread(), change);
}

// An address is taken only when its table is in use and the device copied from it is online, so an
// offline device does not block its address.
bool AddressTaken(int address)
{
    if (!HartGetTableInUse(static_cast<BYTE>(address)))
        return false;
    VrCellDevice device;
    return VrDevice::CopyDevice(address, device) && device.m_bOnLine;
}

} // namespace

VrDlgBasicInfo::VrDlgBasicInfo(QWidget* parent) : CTablePage(IDD, parent) {}

// Both workers use this object through the captured this pointer, so they are ended before the
// window and the members go away.
VrDlgBasicInfo::~VrDlgBasicInfo()
{
    CleanThread(m_pThdReadData);
    CleanThread(m_pThdWriteData);
    DestroyWindow();
}

void VrDlgBasicInfo::OnDestroy()
{
    CleanThread(m_pThdReadData);
    CleanThread(m_pThdWriteData);
    CTablePage::OnDestroy();
}

BOOL VrDlgBasicInfo::OnInitDialog()
{
    CTablePage::OnInitDialog();
    // The template creates the labels without text, so they are filled here. The special controls
    // start hidden until a record shows that the device belongs to that family.
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    Localize();
    ShowSpecialControls(false);
    return TRUE;
}

bool VrDlgBasicInfo::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrDlgBasicInfo> table[] = {
        {MsgPageWorkDone, &VrDlgBasicInfo::OnMsgShowData},
        {MsgActivate, &VrDlgBasicInfo::OnMsgActivate},
    };
    // The page's own table is tried first; the base class sees just the messages it leaves
    // unhandled.
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrDlgBasicInfo::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgBasicInfo> table[] = {
        {IdApply, BN_CLICKED, &VrDlgBasicInfo::OnApply},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void VrDlgBasicInfo::Localize()
{
    setWindowTitle(InfoText(TxtCaption));
    // Control id first, text id second. The two number ranges overlap, so a swapped pair would
    // still compile and show a wrong label: control 9038 takes text 9026, "Polling", while text
    // 9038 is "Device ID".
    static constexpr std::pair<int, int> labels[] = {
        {9038, 9026}, {9039, 9027}, {9040, 9028}, {9041, 9029}, {9042, 9030}, {9043, 9031},
        {9060, 33302}, {4046, 9066}, {9045, 9033}, {9046, 9034}, {9055, 9046}, {9056, 9047},
        {9057, 9048}, {9047, 9036}, {9048, 9037}, {9049, 9038}, {9050, 9039}, {9051, 9041},
        {9052, 9042}, {9053, 9043}, {9054, 9044}, {IdApply, 9045}, {IdIdNoLabel, 15012},
        {IdNameLabel, 15013},
    };
    for (const auto& [control, text] : labels)
        SetDlgItemText(control, InfoText(text));
    static constexpr std::pair<int, int> groups[] = {{IdInfoGroup, 9025}, {IdIdentGroup, 9035}, {IdRevisionGroup, 9040}};
    for (const auto& [control, text] : groups)
        if (auto* box = GetDlgItemAs<QGroupBox>(control))
            box->setTitle(InfoText(text));
}

// --- page hooks ---

void VrDlgBasicInfo::OnPageRefresh()
{
    // The index is taken first because both the field access and the read depend on it.
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    UpdateFieldAccess();
    StartRead();
}

void VrDlgBasicInfo::OnPageStop()
{
    CleanThread(m_pThdReadData);
    CleanThread(m_pThdWriteData);
    // A worker that leaves on a stop request does not unlock the page itself, so it is done here,
    // and the progress it left behind is cleared.
    PageUnLock();
    SetProgress(0);
}

void VrDlgBasicInfo::OnPageActive()
{
    // Stopping comes first: StartRead does nothing while a read is running, so the new device
    // would otherwise stay unread. The fields are emptied next so that the former device's values
    // do not stand there during the read.
    OnPageStop();
    ResetFields();
    OnPageRefresh();
}

void VrDlgBasicInfo::OnPageSelected()
{
    OnPageActive();
}

void VrDlgBasicInfo::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

void VrDlgBasicInfo::OnPageLocalize()
{
    // Fixed labels are not enough: texts such as the alarm type and the write protection come from
    // the language file too, so the record is shown again. Entries typed but not applied are
    // replaced by the record's values.
    Localize();
    UpdateFieldAccess();
    ShowDeviceInfo();
}

BOOL VrDlgBasicInfo::IsBusy()
{
    return m_pThdReadData.IsRunning() || m_pThdWriteData.IsRunning();
}

LRESULT VrDlgBasicInfo::OnMsgActivate(WPARAM, LPARAM)
{
    OnPageActive();
    return 0;
}

LRESULT VrDlgBasicInfo::OnMsgShowData(WPARAM, LPARAM)
{
    // Both workers end here, so after a write the page shows what the record now holds and m_shown
    // becomes the new comparison base.
    ShowDeviceInfo();
    SetProgress(0);
    CheckVendorSupport();
    const HartDevTable record = Record(m_nDevIndex);
    // StartRead disabled Apply for a guarded device; it comes back here once the access state is
    // known. Other devices keep the button as it is.
    if (IsGuardedDevice(record))
        EnableButton(IdApply, !IsAccessLocked(record));
    return 0;
}

// --- reading ---

void VrDlgBasicInfo::StartRead()
{
    // The worker gets its own copy, so a later change of m_nDevIndex does not redirect a running
    // read.
    const int index = m_nDevIndex;
    if (index < 0 || m_pThdReadData.IsRunning())
        return;
    m_byPrevPolling = index;
    // Until the access state has been read, a guarded device counts as locked.
    if (IsGuardedDevice(Record(index)))
        EnableButton(IdApply, FALSE);
    const HWND page = GetSafeHwnd();
    m_pThdReadData.Start([this, page, index] { ThreadReadData(page, index); });
}

void VrDlgBasicInfo::ThreadReadData(HWND page, int index)
{
    // Without the lock nothing is sent and no message is posted, so the page stays as it was.
    if (!VrLock::TryLock(kWorkerLockWait))
        return;
    PageLock();
    SetProgress(0);
    // The reads behind the editable fields are 12 for the message, 13 for tag, descriptor and
    // date, 16 for the assembly and 20 for the long tag; their write counterparts are 17, 18, 19
    // and 22.
    static constexpr WORD kReads[] = {12, 13, 15, 16, 20};
    bool allAnswered = true;
    // The first command left unanswered ends the loop, which spares the waiting time of the rest.
    // An answer with a bad response code does not end it.
    for (int k = 1; k <= 5 && allAnswered; ++k) {
        if (platform::StopRequested())
            return; // the stopper frees the lock for this worker
        // Progress moves twice for each command: the first shows 16 and then 20, the last 83 and
        // then 100.
        SetProgress(100 * k / 6);
        const HartReply reply = device::TransactInWindow(kReads[k - 1], static_cast<BYTE>(index), {});
        SetProgress(100 * k / 5);
        VrInfo::ProcessRspCode(index, reply, nullptr);
        allAnswered = reply.Answered();
    }
    // The access state is asked for only when the device answered all five reads. Record is called
    // again here because the reads may have changed it.
    if (allAnswered && IsGuardedDevice(Record(index))) {
        SendLoop(190, index, QByteArray("\x00\x01", 2));
        SetProgress(96);
        SendLoop(190, index, QByteArray("\x00\x02", 2));
    }
    SetProgress(100);
    // The result decides about the notice alone: both locks are released either way, but on false
    // the page is not told.
    const bool notify = platform::Sleep(100);
    VrLock::UnLock();
    PageUnLock();
    if (notify) {
        // Over before the notice: a press as soon as it comes starts the next job.
        platform::Thread::FinishWork();
        platform::PostMessage(page, MsgPageWorkDone, 0, 0);
    }
}

// --- showing ---

void VrDlgBasicInfo::ResetFields()
{
    for (int id : {IdMessage, IdDescriptor, IdTag, IdLongTag, IdYear, IdMonth, IdDay, IdAssembly, IdAlarm,
                   IdWriteProtect, IdVendor, IdManufacturer, IdDeviceType, IdDeviceId, IdUniqueId, IdUniversalRev,
                   IdDeviceRev, IdHardwareRev, IdSoftwareRev, IdIdNo, IdName})
        SetDlgItemText(id, QString());
    // An index of -1 means nothing is chosen, which CheckApply takes as keeping the previous
    // address.
    if (auto* polling = GetDlgItemAs<QComboBox>(IdPolling))
        polling->setCurrentIndex(-1);
    // The comparison base is cleared with the controls; left behind, it would make the empty
    // fields look like changes to the former device. The 255 lies outside the list's 0 to 63, so
    // it matches no choice.
    m_shown = IdentityFields{};
    m_byPrevPolling = 255;
}

void VrDlgBasicInfo::SetReadOnly(int id, bool readOnly)
{
    if (auto* edit = GetDlgItemAs<QLineEdit>(id))
        edit->setReadOnly(readOnly);
}

void VrDlgBasicInfo::ShowSpecialControls(bool show)
{
    for (int id : {IdIdNo, IdName, IdIdNoLabel, IdNameLabel})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(show);
}

void VrDlgBasicInfo::UpdateFieldAccess()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    // Only the family flag of the view is used, so the language passed does not matter and 0 will
    // do.
    const bool special = m_nDevIndex >= 0 && MakeIdentityView(Record(m_nDevIndex), m_nDevIndex, 0).specialFamily;
    const bool shown = special && IsRussianEdition();
    ShowSpecialControls(shown);
    const bool lockDates = shown && IsRussianUserEdition();
    for (int id : {IdYear, IdMonth, IdDay, IdAssembly})
        SetReadOnly(id, lockDates);
}

void VrDlgBasicInfo::ShowDeviceInfo()
{
    const int index = m_nDevIndex;
    if (index < 0)
        return;
    const IdentityView v = MakeIdentityView(Record(index), index, GetLangIDSetting());
    // Base and controls come from the same view, so a field the user leaves alone compares equal
    // in CheckApply.
    m_shown = v.fields;
    if (auto* polling = GetDlgItemAs<QComboBox>(IdPolling))
        polling->setCurrentIndex(index);
    SetDlgItemText(IdTag, v.fields.tag);
    SetDlgItemText(IdDescriptor, v.fields.descriptor);
    SetDlgItemText(IdMessage, v.fields.message);
    SetDlgItemText(IdLongTag, v.fields.longTag);
    SetDlgItemText(IdYear, v.fields.year);
    SetDlgItemText(IdMonth, v.fields.month);
    SetDlgItemText(IdDay, v.fields.day);
    SetDlgItemText(IdAssembly, v.fields.assembly);
    SetDlgItemText(IdManufacturer, v.manufacturer);
    SetDlgItemText(IdDeviceType, v.deviceType);
    SetDlgItemText(IdDeviceId, v.deviceId);
    SetDlgItemText(IdUniqueId, v.uniqueId);
    SetDlgItemText(IdUniversalRev, v.universalRev);
    SetDlgItemText(IdDeviceRev, v.deviceRev);
    SetDlgItemText(IdHardwareRev, v.hardwareRev);
    SetDlgItemText(IdSoftwareRev, v.softwareRev);
    SetDlgItemText(IdAlarm, v.alarm);
    SetDlgItemText(IdVendor, v.vendor);
    SetDlgItemText(IdWriteProtect, v.writeProtect);
    // These two texts are set for every device but are visible only while the special controls are
    // shown.
    SetDlgItemText(IdIdNo, kIdNoText);
    SetDlgItemText(IdName, kNameText);

    for (int id : {IdTag, IdMessage, IdDescriptor})
        SetReadOnly(id, v.writeProtected);
    // A combo box has no read-only state like the edits, so it is disabled instead.
    EnableButton(IdPolling, !v.writeProtected);
    const bool special = v.specialFamily && IsRussianEdition();
    ShowSpecialControls(special);
    for (int id : {IdYear, IdMonth, IdDay, IdAssembly})
        SetReadOnly(id, special ? false : v.writeProtected);
}

// Tells the user when the device type is not fully served. A known type with a universal revision
// of 6 or lower passes without a message, and so does an index from which no device can be copied.
void VrDlgBasicInfo::CheckVendorSupport()
{
    VrCellDevice device;
    if (!VrDevice::CopyDevice(m_nDevIndex, device))
        return;
    QString config;
    const bool known = VrDeviceMgr::GetDevInfoByDevCode(device.GetDevTypeCode(), config);
    const BYTE universal = Record(m_nDevIndex).u8(DevTableOffset::UniversalRevision);
    if (!known || (!VrDeviceMgr::InvalidVendorID(device.GetManuIDCode()) && universal >= 7))
        platform::MessageBox(GetSafeHwnd(), MainText(TxtVendorUnsupported));
}

// --- Apply and writing ---

IdentityFields VrDlgBasicInfo::ReadControls() const
{
    IdentityFields f;
    f.tag = GetDlgItemText(IdTag);
    f.descriptor = GetDlgItemText(IdDescriptor);
    f.message = GetDlgItemText(IdMessage);
    f.year = GetDlgItemText(IdYear);
    f.month = GetDlgItemText(IdMonth);
    f.day = GetDlgItemText(IdDay);
    f.assembly = GetDlgItemText(IdAssembly);
    f.longTag = GetDlgItemText(IdLongTag);
    // The item index is the address itself, since the list holds 0 to 63 in order; with no item
    // chosen it is -1.
    if (auto* polling = GetDlgItemAs<QComboBox>(IdPolling))
        f.polling = polling->currentIndex();
    return f;
}

void VrDlgBasicInfo::OnApply()
{
    if (m_nDevIndex < 0)
        return;
    const IdentityFields entered = ReadControls();
    const ApplyDecision d = CheckApply(m_shown, entered, m_byPrevPolling, &AddressTaken);
    // With nothing changed the controls are left alone. After other errors the record is shown
    // again, which drops all entries, including the valid ones.
    if (d.errorText == TxtNoChange) {
        platform::MessageBox(GetSafeHwnd(), InfoText(d.errorText));
        return;
    }
    if (d.errorText != 0) {
        platform::MessageBox(GetSafeHwnd(), InfoText(d.errorText));
        ShowDeviceInfo();
        return;
    }
    m_nDevIndex = d.deviceIndex;
    if (m_pThdWriteData.IsRunning())
        return;
    // The plan carries everything the worker needs by value, so the worker does not read the
    // controls, which belong to the UI thread.
    WritePlan plan;
    plan.polling = d.polling;
    plan.message = d.message;
    plan.tagDescriptorDate = d.tagDescriptorDate;
    plan.assembly = d.assembly;
    plan.longTag = d.longTag;
    plan.previous = static_cast<BYTE>(m_byPrevPolling.load());
    plan.next = static_cast<BYTE>(d.deviceIndex);
    // Data is built for all parts, changed or not; the flags above decide what is sent.
    plan.pollingData = identityreq::PollingAddress(d.deviceIndex);
    plan.messageData = identityreq::Message(entered.message);
    plan.tagDescriptorDateData = identityreq::TagDescriptorDate(entered);
    plan.assemblyData = identityreq::FinalAssembly(entered.assembly.toUpper());
    plan.longTagData = identityreq::LongTag(entered.longTag);
    plan.tagUpper = entered.tag.toUpper();
    const HWND page = GetSafeHwnd();
    m_pThdWriteData.Start([this, page, plan] { ThreadWriteData(page, plan); });
}

void VrDlgBasicInfo::ThreadWriteData(HWND page, WritePlan plan)
{
    if (!VrLock::TryLock(kWorkerLockWait))
        return;
    PageLock();
    SetProgress(16);
    // Used by the exits that are not a stop. The locks are freed and the job is marked over before
    // the message goes out, so a handler or a quick press of Apply can start the next job at once.
    auto finish = [&] {
        SetProgress(100);
        VrLock::UnLock();
        PageUnLock();
        platform::Thread::FinishWork();
        platform::PostMessage(page, MsgPageWorkDone, 0, 0);
    };
    auto say = [page](int text) { platform::MessageBox(page, InfoText(text)); };

    // The guarded device's access state is checked here, on fresh data, not only by the state of
    // the Apply button: a locked device gets no write at all.
    if (IsGuardedDevice(Record(plan.previous))) {
        ReadAccessState(plan.previous);
        if (IsAccessLocked(Record(plan.previous))) {
            // OnApply has already moved the index to the new address, but the device did not move.
            // Without this the page would show the record at the wrong index.
            m_nDevIndex = plan.previous;
            say(TxtDeviceLocked);
            finish();
            return;
        }
    }

    // The address change goes first because it decides where the device answers afterwards. Moving
    // from 0 to 5, command 6 is sent to 0 and the later writes go to 5; if it is refused or
    // unanswered, they still go to 0.
    if (plan.polling) {
        const HartReply reply = SendLoop(6, plan.previous, plan.pollingData);
        if (reply.Answered()) {
            if (VrInfo::ProcessRspCode(plan.previous, reply, nullptr) == VrInfo::kAccepted) {
                // The record has to sit at the new index before m_nDevIndex points there. The
                // lambda may capture by reference because the call waits for it.
                OnUiThread([&] { VrDevice::MoveDevice(plan.previous, plan.next); });
                m_byPrevPolling = plan.next;
                m_nDevIndex = plan.next;
                SetCurrentIndex(plan.next);
            } else {
                // The device stays where it was: so do the writes that follow.
                m_nDevIndex = plan.previous;
            }
        } else {
            VrInfo::ProcessRspCode(plan.previous, reply, nullptr);
            m_nDevIndex = plan.previous;
            say(TxtPollingFailed);
        }
    }
    SetProgress(33);
    // Leaves without finish: the stopping side releases the page and the lock, and a page being
    // closed needs no message.
    if (platform::StopRequested())
        return;

    // Fixed only now, after the address change has settled where the device is.
    const int index = m_nDevIndex;
    // The flag is tested first, so an unchanged message is not sent. A failure is reported and the
    // remaining writes still go ahead, as each command stands on its own.
    if (plan.message && !DeviceAccepted(SendLoop(17, index, plan.messageData), index))
        say(TxtMessageFailed);
    SetProgress(50);

    if (plan.tagDescriptorDate) {
        const HartReply reply = SendLoop(18, index, plan.tagDescriptorDateData);
        if (reply.Answered()) {
            if (VrInfo::ProcessRspCode(index, reply, nullptr) == VrInfo::kAccepted) {
                // The device is renamed only once it has accepted the new tag, so the tree does
                // not show a tag that was not taken. The name is the upper-cased form.
                OnUiThread([&] { VrDevice::RenameDevice(index, plan.tagUpper); });
            }
        } else {
            VrInfo::ProcessRspCode(index, reply, nullptr);
            say(TxtTagGroupFailed);
        }
    }
    SetProgress(66);

    if (plan.assembly && !DeviceAccepted(SendLoop(19, index, plan.assemblyData), index))
        say(TxtAssemblyFailed);
    SetProgress(83);
    SetProgress(100);

    // Sent last and to the same index as the others. A stop noticed after it suppresses the
    // closing message, though the command has already gone out.
    if (plan.longTag && !DeviceAccepted(SendLoop(22, index, plan.longTagData), index))
        say(TxtLongTagFailed);
    if (platform::StopRequested())
        return;
    finish();
}
