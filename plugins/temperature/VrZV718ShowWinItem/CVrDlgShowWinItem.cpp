/*
 * Ties the controls of the display page to the stored settings and to two device jobs. Activation
 * refills the lists and starts the read job, which posts each accepted reply back to the page,
 * where it is stored and shown. List and edit handlers record what the user alters, and Apply
 * passes the resulting requests to the write job. Job bodies touch neither the settings nor the
 * controls directly: they work on captured values and post their results. Starting a job switches
 * Apply off, and it comes back once no job is left.
 */
#include "CVrDlgShowWinItem.h"

#include "SettingRequests.h"
#include "ShowWinItemIds.h"
#include "ShowWinItemTexts.h"
#include "TemperatureCommandIds.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "fieldlink/TemperatureOffsets.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

using namespace showwinitem;

namespace {

// A window whose command is not accepted costs this pause, after which the job goes on with the
// next one.
constexpr DWORD kFailedItemPause = 200;

} // namespace

CVrDlgShowWinItem::CVrDlgShowWinItem(QWidget* parent) : CTablePage(IDD, parent) {}

CVrDlgShowWinItem::~CVrDlgShowWinItem()
{
    // The read job posts calls that hold a plain pointer to this page, so jobs have to end before
    // the window and the page go.
    m_jobs.StopAll();
    DestroyWindow();
}

void CVrDlgShowWinItem::OnDestroy()
{
    m_jobs.StopAll();
    CTablePage::OnDestroy();
}

BOOL CVrDlgShowWinItem::OnInitDialog()
{
    // The base call comes first; Localize needs the window and its controls, and returns at once
    // when there is no window handle.
    CTablePage::OnInitDialog();
    Localize();
    return TRUE;
}

bool CVrDlgShowWinItem::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<CVrDlgShowWinItem> table[] = {
        {IdApply, BN_CLICKED, &CVrDlgShowWinItem::OnApply},
        {IdWindow, CBN_SELCHANGE, &CVrDlgShowWinItem::OnSelchangeWindow},
        {IdDecimals, CBN_SELCHANGE, &CVrDlgShowWinItem::OnSelchangeDecimals},
        {IdSource, CBN_SELCHANGE, &CVrDlgShowWinItem::OnSelchangeSource},
        {IdTime, EN_CHANGE, &CVrDlgShowWinItem::OnChangeTime},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void CVrDlgShowWinItem::Localize()
{
    if (!GetSafeHwnd())
        return;
    // The lists restart at their first entries below, so window changes not yet applied are
    // dropped here. The stored codes themselves stay.
    m_settings.ClearWindowChanges();
    setWindowTitle(WindowText(TxtCaption));
    if (auto* group = GetDlgItemAs<QGroupBox>(IdWindowGroup))
        group->setTitle(WindowText(TxtWindowGroup));
    static constexpr std::pair<int, int> kTexts[] = {
        {IdWindowLabel, TxtWindowLabel}, {IdTimeLabel, TxtTimeLabel}, {IdDecimalsLabel, TxtDecimalsLabel},
        {IdSourceLabel, TxtSourceLabel}, {IdApply, TxtApply},
    };
    for (const auto& [control, text] : kTexts)
        SetDlgItemText(control, WindowText(text));
    // A firstText of 0 fills the list with the numbers 1 to count. Otherwise entry i takes text
    // firstText + i, which keeps list position and code equal: decimals code 2 is text 33473 + 2 =
    // 33475.
    auto fill = [this](int id, int firstText, int count) {
        if (auto* box = GetDlgItemAs<QComboBox>(id)) {
            CleanCombo(*box);
            for (int i = 0; i < count; ++i)
                box->addItem(firstText ? WindowText(firstText + i) : QString::number(i + 1));
            box->setCurrentIndex(0);
        }
    };
    fill(IdSource, TxtFirstSource, kSources);
    fill(IdDecimals, TxtFirstDecimals, kDecimalsCodes);
    fill(IdWindow, 0, kWindows);
}

// --- page hooks ---

void CVrDlgShowWinItem::OnPageActive()
{
    PageUnLock();
    SetProgress(0);
    // Must precede StartRead: filling puts the lists on entry 0, and StartRead then shows the
    // stored codes of the selected window.
    Localize();
    StartRead();
}

// Reads the edit here, on the UI thread, because the worker may not touch controls. A read already
// under way is left to run, and the lists are refreshed from the settings in either case. With no
// current device (negative index) nothing happens.
void CVrDlgShowWinItem::StartRead()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    if (m_nDevIndex < 0)
        return;
    if (!m_jobs.IsUnderWay(SlotRead)) {
        // The time the edit shows goes with 227 (the device answers with its own).
        const QByteArray shown = tempcmd::ReadDisplayTimeRequest(ShownDisplayTime(GetDlgItemText(IdTime)));
        if (m_jobs.Start(SlotRead, [this, shown](device::PageConversation& talk) { ReadWindows(talk, this, shown); }))
            EnableControls(false);
    }
    ShowSelectedWindow();
}

void CVrDlgShowWinItem::OnPageRefresh()
{
    Localize();
}

void CVrDlgShowWinItem::OnPageLocalize()
{
    Localize();
}

void CVrDlgShowWinItem::OnPageStop()
{
    // No job outlives its page's stop: the read would fill a page that may be gone.
    m_jobs.StopAll();
    EnableControls(true);
    PageUnLock();
    SetProgress(0);
}

void CVrDlgShowWinItem::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

BOOL CVrDlgShowWinItem::IsBusy()
{
    return m_jobs.IsRunning(SlotRead) || m_jobs.IsRunning(SlotWrite) ? TRUE : FALSE;
}

// --- controls ---

int CVrDlgShowWinItem::SelectedWindow() const
{
    // Gives -1 when the list is absent or has no selection; the settings object accepts that
    // index, returning default codes and ignoring choices.
    const auto* window = GetDlgItemAs<QComboBox>(IdWindow);
    return window ? window->currentIndex() : -1;
}

void CVrDlgShowWinItem::ShowSelectedWindow()
{
    const WindowChoice shown = m_settings.Window(SelectedWindow());
    // A code the lists do not hold (the device's own) shows no entry.
    if (auto* source = GetDlgItemAs<QComboBox>(IdSource))
        source->setCurrentIndex(shown.source < source->count() ? shown.source : -1);
    if (auto* decimals = GetDlgItemAs<QComboBox>(IdDecimals))
        decimals->setCurrentIndex(shown.decimals < decimals->count() ? shown.decimals : -1);
}

void CVrDlgShowWinItem::EnableControls(bool enable)
{
    // Only Apply is switched; the lists and the edit stay usable during a job.
    EnableButton(IdApply, enable ? TRUE : FALSE);
}

void CVrDlgShowWinItem::OnJobEnded()
{
    // The end of one job does not bring Apply back while the other slot still has one.
    EnableControls(!m_jobs.Any());
}

void CVrDlgShowWinItem::OnSelchangeWindow()
{
    ShowSelectedWindow();
}

void CVrDlgShowWinItem::OnSelchangeDecimals()
{
    // A list without a selection gives -1, which ChooseDecimals drops without marking a change.
    if (const auto* decimals = GetDlgItemAs<QComboBox>(IdDecimals))
        m_settings.ChooseDecimals(SelectedWindow(), decimals->currentIndex());
}

void CVrDlgShowWinItem::OnSelchangeSource()
{
    if (const auto* source = GetDlgItemAs<QComboBox>(IdSource))
        m_settings.ChooseSource(SelectedWindow(), source->currentIndex());
}

void CVrDlgShowWinItem::OnChangeTime()
{
    m_settings.TimeEdited();
}

void CVrDlgShowWinItem::OnWindowRead(int window, WindowChoice read)
{
    // Stored before shown, since the display draws from the settings. If window 1 arrives while
    // window 3 is selected, the controls simply show window 3 again.
    m_settings.Take(window, read);
    ShowSelectedWindow();
}

void CVrDlgShowWinItem::OnTimeRead(std::int32_t seconds)
{
    SetDlgItemText(IdTime, QString::number(seconds));
    // The edit changed: Apply sends this time too.
    m_settings.TimeEdited();
}

void CVrDlgShowWinItem::OnApply()
{
    if (!m_settings.AnyChange()) {
        platform::MessageBox(GetSafeHwnd(), InfoText(TxtNoChange), QString(), MB_OK);
        return;
    }
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    if (m_nDevIndex < 0)
        return;
    // Read once, here: the job sends the time that was checked.
    const std::optional<std::int32_t> seconds = DisplayTimeOf(GetDlgItemText(IdTime));
    // The time has to be valid even if only a window was changed, because the write job ends by
    // sending it in any case.
    if (!seconds) {
        platform::MessageBox(GetSafeHwnd(), InfoText(TxtTimeRange), QString(), MB_OK);
        return;
    }
    // The requests are built now and captured by value, so later edits on the page cannot alter
    // what the worker sends.
    const bool started = m_jobs.Start(
        SlotWrite, [windows = m_settings.WindowRequests(), time = tempcmd::DisplayTimeRequest(*seconds)](
                       device::PageConversation& talk) { WriteWindows(talk, windows, time); });
    if (started)
        EnableControls(false);
}

// --- jobs (worker threads) ---

void CVrDlgShowWinItem::ReadWindows(device::PageConversation& talk, CVrDlgShowWinItem* page,
                                    const QByteArray& shownTime)
{
    // If the lock is not obtained the job ends here, and the page keeps the values it had.
    if (!talk.Open(kLockWait))
        return;
    talk.Progress(30);
    if (!talk.Pause(200))
        return;
    talk.Progress(40);
    // Windows go to the device as 0 to 3, while the list shows them as 1 to 4. A window that fails
    // keeps its stored codes and does not prevent the others from being read.
    for (int w = 0; w < kWindows; ++w) {
        const HartReply reply =
            talk.Exchange(tempcmd::kReadDisplayWindow, tempcmd::ReadDisplayWindowRequest(static_cast<BYTE>(w)));
        // Checked before the reply is used, so a stopped job posts nothing more to its page.
        if (talk.Stopped())
            return;
        if (talk.Accepted(reply)) {
            // WindowChoice holds decimals first and source second, the reverse of the reply, hence
            // the second number comes before the first.
            const WindowChoice read{static_cast<int>(reply.record.u32(TempRecordOffset::Number229Second)),
                                    static_cast<int>(reply.record.u32(TempRecordOffset::Number229First))};
            talk.Post([page, w, read] { page->OnWindowRead(w, read); });
        } else if (!talk.Pause(kFailedItemPause)) {
            return;
        }
    }
    talk.Progress(60);
    const HartReply reply = talk.Exchange(tempcmd::kReadDisplayTime, shownTime);
    if (talk.Stopped())
        return;
    if (talk.Accepted(reply)) {
        // The value is unsigned on arrival; one above 2147483647 turns negative here and fails the
        // lower limit below.
        const auto seconds = static_cast<std::int32_t>(reply.record.u32(TempRecordOffset::Value227));
        // A time the display cannot take leaves the edit as it was.
        if (seconds >= kShortestDisplayTime && seconds <= kLongestDisplayTime)
            talk.Post([page, seconds] { page->OnTimeRead(seconds); });
    }
    talk.Done(100);
}

void CVrDlgShowWinItem::WriteWindows(device::PageConversation& talk, const std::vector<QByteArray>& windows,
                                     const QByteArray& time)
{
    if (!talk.Open(kLockWait))
        return;
    talk.Progress(30);
    if (!talk.Pause(200))
        return;
    talk.Progress(40);
    // The list is empty when only the time was edited; the loop then does nothing and the time is
    // the one setting written.
    for (const QByteArray& window : windows) {
        const HartReply reply = talk.Exchange(tempcmd::kWriteDisplayWindow, window);
        if (talk.Stopped())
            return;
        if (!talk.Accepted(reply) && !talk.Pause(kFailedItemPause))
            return;
    }
    talk.Progress(50);
    if (!talk.Pause(100))
        return;
    // Sent after the windows, even when some of them were not accepted.
    const HartReply reply = talk.Exchange(tempcmd::kWriteDisplayTime, time);
    if (talk.Stopped())
        return;
    talk.Report(reply);
    talk.Done(100);
}
