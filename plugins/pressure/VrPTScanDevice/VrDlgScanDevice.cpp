/*
 * Scans the current device over and over and shows its values, chart, meter and counters.
 * PrepareScan fixes the device, its type and the log path; StartScan then starts a timer and a
 * worker thread. Each tick sets m_sweepEvent, on which ThreadScan runs one cycle under the device
 * lock and sends the page a progress message of 100, whose handler calls ShowData. Counters,
 * m_nDevIndex, m_wTypeCode and m_bAllGood are shared by both threads, so a change of device has to
 * stop the worker first, as OnPageSelected does.
 */
#include "VrDlgScanDevice.h"

#include "ScanDeviceIds.h"
#include "ScanDeviceTexts.h"
#include "ScanView.h"

#include "base/Language.h"
#include "base/VrLock.h"
#include "base/XTimer.h"
#include "device/HartRetry.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "device/VrDeviceMgr.h"
#include "device/VrInfo.h"
#include "fieldlink/HartDevTable.h"
#include "global/VrSetting.h"
#include "platform/Clock.h"
#include "platform/MessageTable.h"

#include "trendview/ChartCtrlOb.h"

#include <QFile>
#include <QPainter>

using namespace scandevice;

namespace {

constexpr int kWorkerLockWait = 5;
// With the 100 ms pause after each send, a cycle of three commands answered at the first try
// sleeps 3 * 100 + 100 + 200 = 600 ms.
constexpr DWORD kPauseBeforeShowMs = 100;
constexpr DWORD kPauseAfterShowMs = 200;
constexpr int kDefaultCycleMs = 100;
// Compared with formatted values in ShowData, so it has to come from the same function as they do.
const QString kZero = ValueText(0.0f);

// A negative index means no device and gives a default record instead of a lookup.
HartDevTable RecordOf(int index)
{
    return index >= 0 ? VrDevice::GetDeviceRecord(index) : HartDevTable{};
}

} // namespace

VrDlgScanDevice::VrDlgScanDevice(QWidget* parent, HistoryStore* store)
    : CTablePage(IDD, parent), m_pChart(std::make_unique<CChartCtrlOb>(store))
{
}

VrDlgScanDevice::~VrDlgScanDevice()
{
    // The worker uses this page's members through the captured pointer, so it has to end before
    // they are destroyed.
    CleanThread(m_pThdScan);
    DestroyWindow();
}

void VrDlgScanDevice::OnDestroy()
{
    // The timer goes first, because a tick calls StartWorker and would start a new thread.
    KillTimer(kTimerId);
    CleanThread(m_pThdScan);
    CTablePage::OnDestroy();
}

BOOL VrDlgScanDevice::OnInitDialog()
{
    CTablePage::OnInitDialog();
    EnableRouteNotify(true);
    SetDlgItemText(IdPvUnit, QString());
    m_meter.SubclassDlgItem(IdMeterFrame, this);
    m_meter.SetUnits(QStringLiteral("mA"));
    // A current loop normally runs from 4 to 20 mA; the scale leaves room above that.
    m_meter.SetRange(0.0, 25.0);
    m_pChart->SetRect(QRect());
    m_pChart->InitCtrl(this);
    m_pChart->SetMinY(-10.0);
    // Room for the legend's header and the scanned device's row: the original's 20 pixels left
    // the legend 10 high, its header cut.
    m_pChart->SetPenListHeight(m_pChart->PenListHeightForRows(1));
    // The empty rectangle set above only serves the initialisation; this gives the chart its real
    // place.
    PlaceChart();
    VrSetting settings;
    // PrepareScan appends the file name to this path directly, with no separator in between.
    m_strLogDir = settings.CreateLogDir();
    // A period of 0 or less would make the timer fire without pause.
    const int period = settings.GetScanDeviceTime();
    m_nCycleMs = period > 0 ? period : kDefaultCycleMs;
    Localize();
    ShowRowsForType();
    return TRUE;
}

void VrDlgScanDevice::PlaceChart()
{
    // The chart lies over its frame; the layout moves the frame, so the chart follows it.
    if (QWidget* frame = GetDlgItem(IdChartFrame))
        m_pChart->SetRect(frame->geometry());
}

void VrDlgScanDevice::resizeEvent(QResizeEvent* event)
{
    CTablePage::resizeEvent(event);
    PlaceChart();
}

void VrDlgScanDevice::paintEvent(QPaintEvent* event)
{
    CTablePage::paintEvent(event);
    QPainter painter(this);
    // The chart draws with the page's own painter and in the page's coordinates, after the base
    // class so that it lies on top.
    m_pChart->Paint(&painter);
}

bool VrDlgScanDevice::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrDlgScanDevice> table[] = {
        {MsgScanProgress, &VrDlgScanDevice::OnMsgScanProgress},
        {WM_TIMER, &VrDlgScanDevice::OnMsgTimer},
        {MsgCycleDone, &VrDlgScanDevice::OnMsgCycleDone},
    };
    // The page's own entries are tried first; a message they do not handle goes on to the base
    // class.
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

WORD VrDlgScanDevice::CurrentTypeCode() const
{
    const int index = VrDevice::GetCurrentDeviceIndex();
    // Without a device the code is 0, which is in no type list, so the general labels apply.
    return index < 0 ? 0 : RecordOf(index).u16(DevTableOffset::TypeCode);
}

void VrDlgScanDevice::Localize()
{
    setWindowTitle(ScanText(TxtCaption));
    const std::pair<int, int> texts[] = {
        {IdMonitorGroup, TxtMonitor},   {IdCurrentLabel, TxtCurrent}, {IdPercentLabel, TxtPercent},
        {IdStatisticsGroup, TxtStatistics}, {IdGoodLabel, TxtGood},  {IdRetryLabel, TxtRetry},
        {IdErrorLabel, TxtError},       {IdSendLabel, TxtSend},       {IdTvLabel, TxtTv},
        {IdQvLabel, TxtQv},             {IdColdTempLabel, TxtColdTemp},
    };
    for (const auto& [control, text] : texts)
        SetDlgItemText(control, ScanText(text));
    // These two labels depend on the device type as well as the language, which is why PrepareScan
    // localizes again for a new device.
    const RowLabelTexts labels = RowLabelsForType(CurrentTypeCode());
    SetDlgItemText(IdPvLabel, ScanText(labels.pv));
    SetDlgItemText(IdSvLabel, ScanText(labels.sv));
    SetDlgItemText(IdPolling, QString());
    SetDlgItemText(IdProgress, QString());
    m_pChart->Localize();
}

void VrDlgScanDevice::ShowRowsForType()
{
    // Two sources are used here: the type code in the record decides on the rows, the one of the
    // device entry on whether a configuration is found.
    const int index = VrDevice::GetCurrentDeviceIndex();
    WORD cellType = 0;
    VrCellDevice device;
    if (index >= 0 && VrDevice::CopyDevice(index, device))
        cellType = device.GetDevTypeCode();
    QString configuration;
    const HiddenRows hidden = RowsHiddenForType(CurrentTypeCode(), GetLangIDSetting(),
                                                VrDeviceMgr::GetDevInfoByDevCode(cellType, configuration));
    auto hide = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            if (QWidget* w = GetDlgItem(id))
                w->setVisible(false);
    };
    // Rows once hidden stay hidden.
    if (hidden.coldJunction)
        hide({IdColdTempLabel, IdColdTemp, IdColdTempUnit});
    if (hidden.sv)
        hide({IdSvLabel, IdSv, IdSvUnit});
    if (hidden.tvAndQv)
        hide({IdTvLabel, IdTv, IdTvUnit, IdQvLabel, IdQv, IdQvUnit});
}

// --- page hooks ---

void VrDlgScanDevice::OnPageRefresh()
{
    m_counters.Clear();
    PrepareScan();
    StartScan();
}

void VrDlgScanDevice::OnPageActive()
{
    m_counters.Clear();
    PrepareScan();
    StartScan();
}

void VrDlgScanDevice::OnPageSelected()
{
    // The stop has to come before PrepareScan: it ends the worker that still reads the old index,
    // and it switches off the chart pen of that index before the index is replaced.
    OnPageStop();
    PrepareScan();
    StartScan();
}

void VrDlgScanDevice::OnPageStop()
{
    KillTimer(kTimerId);
    CleanThread(m_pThdScan);
    if (m_nDevIndex >= 0)
        m_pChart->EnableAddr(m_nDevIndex, 0);
    // A worker told to stop in the middle of a cycle returns before its own PageUnLock, so the
    // page lock is released here, once the thread has been dealt with.
    PageUnLock();
    SetProgress(0);
    SetDlgItemText(IdPolling, QString());
    SetDlgItemText(IdProgress, QString());
}

void VrDlgScanDevice::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

void VrDlgScanDevice::OnPageLocalize()
{
    // The hidden rows depend on the language too, and Localize empties the status texts; ShowData
    // then renews the values and units.
    Localize();
    ShowRowsForType();
    ShowData();
}

LRESULT VrDlgScanDevice::OnMsgScanProgress(WPARAM wParam, LPARAM lParam)
{
    // The looked-up texts serve as formats. Index 5 at 100 percent gives "Polling:  5" and
    // "Communicating, please wait: 100%" in English.
    SetDlgItemText(IdPolling, QString::asprintf(ScanText(TxtPolling).toUtf8().constData(), int(wParam)));
    SetDlgItemText(IdProgress, QString::asprintf(ScanText(TxtCommunicating).toUtf8().constData(), int(lParam)));
    if (lParam > 99)
        ShowData();
    return 0;
}

LRESULT VrDlgScanDevice::OnMsgTimer(WPARAM wParam, LPARAM)
{
    if (wParam != kTimerId)
        return 0;
    // Does nothing while the worker is running; otherwise it brings the scan back at the next
    // tick.
    StartWorker();
    // Setting an event that is already set changes nothing, so ticks that fall within a running
    // cycle do not pile up: a 100 ms period with a 600 ms cycle still gives one cycle at a time.
    m_sweepEvent.Set();
    return 0;
}

LRESULT VrDlgScanDevice::OnMsgCycleDone(WPARAM wParam, LPARAM)
{
    // Publishes the running count of finished cycles as a property of the page.
    setProperty("cyclesDone", static_cast<int>(wParam));
    return 0;
}

// --- the scan ---

void VrDlgScanDevice::PrepareScan()
{
    const int index = VrDevice::GetCurrentDeviceIndex();
    m_nDevIndex = index;
    VrCellDevice device;
    // The conditional covers the whole test: with no device, or one that cannot be copied, the
    // type code is 0.
    m_wTypeCode = index >= 0 && VrDevice::CopyDevice(index, device) ? device.GetDevTypeCode() : WORD{0};
    m_counters.Clear();
    for (int id : {IdGood, IdRetry, IdError, IdSend, IdPv, IdSv, IdColdTemp, IdPercent, IdCurrent, IdPvUnit})
        SetDlgItemText(id, QString());
    m_meter.UpdateNeedle(0.0);
    if (index >= 0) {
        m_pChart->EnableAddr(index, 1);
        m_pChart->ShowLegendRow(index);
    }
    m_pChart->Update();
    // Each preparation picks a new file name. With logging off or no device the path is empty, and
    // ShowData takes that as no log.
    if (index >= 0 && VrSetting().GetOneScanLogMark() > 0)
        m_strLogPath = m_strLogDir + LogFileName(index, static_cast<std::time_t>(platform::GetClock().Time()));
    else
        m_strLogPath.clear();
    setProperty("logPath", m_strLogPath);
    Localize();
    ShowRowsForType();
}

void VrDlgScanDevice::StartScan()
{
    // Without a device neither timer nor worker starts, and the page stays as PrepareScan left it.
    if (m_nDevIndex < 0)
        return;
    SetTimer(kTimerId, static_cast<UINT>(m_nCycleMs));
    // Set before the thread starts, so that its first wait returns at once and the first cycle
    // does not have to wait for a tick.
    m_sweepEvent.Set();
    StartWorker();
    m_sweepEvent.Set();
}

void VrDlgScanDevice::StartWorker()
{
    if (m_pThdScan.IsRunning())
        return;
    // The window handle is fetched on the page's thread and handed over, so the worker only needs
    // it as a target for messages.
    const HWND page = GetSafeHwnd();
    m_pThdScan.Start([this, page] { ThreadScan(page); });
}

// Body of the worker thread: one pass per set event, until the wait fails or a stop is seen. The
// locks are held from before the first command until the values have been shown, so that no other
// holder of the device lock exchanges commands in between.
void VrDlgScanDevice::ThreadScan(HWND page)
{
    while (m_sweepEvent.Wait()) {
        if (!VrLock::TryLock(kWorkerLockWait))
            continue; // the event stays set: try again
        PageLock();
        // Copied once, so that commands, answer test and progress message of a pass concern the
        // same device.
        const int index = m_nDevIndex;
        const BYTE address = static_cast<BYTE>(index);
        XTimer window;
        CycleLink link;
        // One send each: the cycle keeps its own retry window.
        link.transact = [address](BYTE command, const BYTE* data, BYTE length) {
            return device::TransactBytesInWindow(command, address, data, length, 1);
        };
        link.judge = [index](const HartReply& reply) { return VrInfo::ProcessRspCode(index, reply, nullptr); };
        link.progress = [this](int percent) { SetProgress(percent); };
        // A false result from the sleep is how a stop request gets into RunCycle, which then
        // returns without further commands.
        link.sleep = [](DWORD ms) { return platform::Sleep(ms); };
        link.beginWindow = [&window] { window.Begin(); };
        link.windowOver = [&window] { return window.IsOverTime(); };
        // Read anew in each pass: a revision below 7, as in a record not yet filled, leaves
        // command 48 out of this cycle.
        const BYTE universal = RecordOf(index).u8(DevTableOffset::UniversalRevision);
        const bool allGood = RunCycle(link, CheckedCommandCount(m_wTypeCode, universal), m_counters);
        if (platform::StopRequested())
            return; // the stopper frees the lock
        // Stored after the stop check, so that a broken-off cycle does not pass for a failed one,
        // and before the message, whose handler reads it in ShowData.
        m_bAllGood = allGood;
        platform::Sleep(kPauseBeforeShowMs);
        // Goes out while the locks are still held, so the record is not yet open to the next user
        // of the device.
        platform::SendMessage(page, MsgScanProgress, static_cast<WPARAM>(index), 100);
        SetProgress(100);
        platform::Sleep(kPauseAfterShowMs);
        SetProgress(0);
        if (platform::StopRequested())
            return;
        VrLock::UnLock();
        PageUnLock();
        m_sweepEvent.Reset();
        // Last: a tick that comes once the count moved is never lost to the reset above.
        const int done = ++m_nCyclesDone;
        platform::PostMessage(page, MsgCycleDone, static_cast<WPARAM>(done), 0);
    }
}

void VrDlgScanDevice::ShowData()
{
    // The counters are shown after failed cycles as well, since the errors are part of the
    // statistics.
    SetDlgItemTextInt(IdGood, m_counters.good);
    SetDlgItemTextInt(IdRetry, m_counters.retries);
    SetDlgItemTextInt(IdError, m_counters.errors);
    SetDlgItemTextInt(IdSend, m_counters.sends);
    // After a failed cycle the fields show zero instead of old values, and the early return leaves
    // meter, chart and log without an entry.
    if (!m_bAllGood) {
        for (int id : {IdPv, IdSv, IdColdTemp, IdPercent, IdCurrent})
            SetDlgItemText(id, kZero);
        return;
    }
    const int index = m_nDevIndex;
    const ScanValues values = ReadScanValues(RecordOf(index));
    SetDlgItemText(IdPv, ValueText(values.pv));
    const QString svText = ValueText(values.sv);
    SetDlgItemText(IdSv, svText);
    // Keeps the last SV that does not display as zero, for the log: after 25 and then 0 the field
    // shows 0.000000, while the log line still carries 25.000000.
    if (svText != kZero)
        m_fSv = values.sv;
    SetDlgItemText(IdColdTemp, ValueText(values.coldJunction));
    SetDlgItemText(IdPercent, ValueText(values.percent));
    SetDlgItemText(IdCurrent, ValueText(values.current));
    m_fTv = values.tv;
    m_fQv = values.qv;
    // TV needs at least three reported variables and QV four; with three, TV is written and the QV
    // unit is emptied.
    if (values.variableCount >= 3) {
        // Gives the same text as ValueText: six decimals are the default, and the width of 6 is
        // always exceeded, as in 1.500000.
        SetDlgItemText(IdTv, QString::asprintf("%6f", double(values.tv)));
        SetDlgItemText(IdTvUnit, values.tvUnit);
    } else {
        SetDlgItemText(IdTvUnit, QString());
    }
    if (values.variableCount >= 4) {
        SetDlgItemText(IdQv, QString::asprintf("%6f", double(values.qv)));
        SetDlgItemText(IdQvUnit, values.qvUnit);
    } else {
        SetDlgItemText(IdQvUnit, QString());
    }
    SetDlgItemText(IdSvUnit, SvUnitForType(m_wTypeCode, values));
    const QString pvUnit = PvUnitText(values);
    SetDlgItemText(IdPvUnit, pvUnit);
    m_meter.UpdateNeedle(values.current);
    // The chart keeps its values by device index, the same one that PrepareScan enabled.
    if (index >= 0)
        m_pChart->SetCurrentVal(static_cast<DWORD>(index), values.pv);
    m_pChart->Update();
    if (!m_strLogPath.isEmpty()) {
        // The file is opened for each line and closed at the end of the block, so earlier lines
        // are already written if the program ends. Append mode creates it at the first line, and
        // without text mode the line's own CR LF is kept as it is.
        QFile log(m_strLogPath);
        // A log that cannot be opened is skipped; the scan goes on.
        if (log.open(QIODevice::Append))
            log.write(LogLine(static_cast<std::time_t>(platform::GetClock().Time()), index, values, pvUnit, m_fSv));
    }
}
