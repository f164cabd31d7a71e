/*
 * Runs a repeating poll of the scannable addresses on a worker thread and shows the results on the
 * UI thread. A page hook prepares the rows and the log name, starts the timer and sets the event;
 * the worker wakes on the event, takes VrLock and polls address by address. It passes no values in
 * its messages: the UI handlers read them from the device records. At the end of a sweep they feed
 * the chart and the log. Stopping means killing the timer first, then the worker, then unlocking
 * the page.
 */
#include "VrDlgScanDeviceAll.h"

#include "SweepMath.h"
#include "SweepTemplate.h"

#include "base/Language.h"
#include "base/VrLock.h"
#include "device/HartRetry.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartDevTable.h"
#include "global/UnitSymbolLookup.h"
#include "global/VrSetting.h"
#include "platform/Clock.h"
#include "platform/MessageTable.h"
#include "platform/ResourceStrings.h"

#include "trendview/ChartCtrlOb.h"

#include <QFile>
#include <QGroupBox>
#include <QPainter>

namespace {

constexpr int kChartGroup = 11001;
constexpr int kPollingLabel = 1103;
constexpr int kProgressLabel = 1024;
constexpr int kWorkerLockWait = 5;

const platform::ResourceString kSweepTexts[] = {
    {11001, u" PV Scan "},
    {11002, u"Node"},
    {11003, u"Polling: %2d"},
    {11004, u"Reading data, please wait...: %3d%%"},
};

// A text from the language resources wins over the built-in table, and an id found in neither
// gives an empty string. Texts 11003 and 11004 serve as printf formats in OnMsgScanProgress, so a
// translation has to keep their single integer conversion, and a literal percent sign has to stay
// doubled.
QString SweepText(int id)
{
    const QString fromLanguage = TheLanguage().GetResString(QStringLiteral("pvscan"), id);
    if (!fromLanguage.isEmpty())
        return fromLanguage;
    for (const platform::ResourceString& row : kSweepTexts)
        if (static_cast<int>(row.id) == id)
            return QString::fromUtf16(row.text);
    return QString();
}

struct PvReading {
    float value = 0.0f;
    QString unit;
};

// Takes value and unit from the stored device record, without talking to the device. A unit code
// with no text becomes "Unknown", so the unit cell and the log entry are not left blank.
PvReading ReadPv(int address)
{
    const HartDevTable record = VrDevice::GetDeviceRecord(address);
    PvReading r;
    r.value = record.f32(DevTableOffset::PvBlock + DevTableOffset::VarValue);
    r.unit = QString::fromUtf8(GetUnitStrByCode(Variable::FromBlock(record.data() + DevTableOffset::PvBlock), 0));
    if (r.unit.isEmpty())
        r.unit = QStringLiteral("Unknown");
    return r;
}

} // namespace

VrDlgScanDeviceAll::VrDlgScanDeviceAll(QWidget* parent, HistoryStore* store)
    : CTablePage(IDD, parent), m_pChart(std::make_unique<CChartCtrlOb>(store))
{
}

VrDlgScanDeviceAll::~VrDlgScanDeviceAll()
{
    // The worker uses this object and sends messages to its window, so it has to end before the
    // window is destroyed.
    CleanThread(m_pThdScan);
    DestroyWindow();
}

void VrDlgScanDeviceAll::OnDestroy()
{
    // The timer goes first: a tick handled after the worker has ended would start it again through
    // StartWorker.
    KillTimer(sweep::kTimerId);
    CleanThread(m_pThdScan);
    CTablePage::OnDestroy();
}

BOOL VrDlgScanDeviceAll::OnInitDialog()
{
    CTablePage::OnInitDialog();
    for (int address = 0; address < 64; ++address) {
        SetDlgItemText(sweep::ValueEditId(address), QString());
        SetDlgItemText(sweep::UnitEditId(address), QString());
    }
    SetDlgItemText(kPollingLabel, QString());
    SetDlgItemText(kProgressLabel, QString());
    m_pChart->SetRect(QRect());
    m_pChart->InitCtrl(this);
    m_pChart->SetMinY(-10.0);
    m_pChart->SetPenListHeight(70);
    PlaceChart();
    VrSetting settings;
    m_strLogDir = settings.CreateLogDir();
    m_nIntervalUnit = settings.GetScanAllTime();
    Localize();
    return TRUE;
}

void VrDlgScanDeviceAll::PlaceChart()
{
    // The chart lies over the group box; the layout moves the box, so the chart follows it.
    if (auto* box = GetDlgItemAs<QGroupBox>(kChartGroup))
        m_pChart->SetRect(box->geometry());
}

void VrDlgScanDeviceAll::resizeEvent(QResizeEvent* event)
{
    CTablePage::resizeEvent(event);
    PlaceChart();
}

void VrDlgScanDeviceAll::paintEvent(QPaintEvent* event)
{
    // The base paints first, so that the chart is drawn on top.
    CTablePage::paintEvent(event);
    QPainter painter(this);
    m_pChart->Paint(&painter);
}

bool VrDlgScanDeviceAll::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrDlgScanDeviceAll> table[] = {
        {MsgScanProgress, &VrDlgScanDeviceAll::OnMsgScanProgress},
        {WM_TIMER, &VrDlgScanDeviceAll::OnMsgTimer},
        {MsgShowValues, &VrDlgScanDeviceAll::OnMsgShowValues},
        {MsgFinishSweep, &VrDlgScanDeviceAll::OnMsgFinishSweep},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

void VrDlgScanDeviceAll::Localize()
{
    setWindowTitle(SweepText(11001));
    const QString node = SweepText(11002);
    for (int address = 0; address < 64; ++address)
        SetDlgItemText(sweep::LabelId(address), node + QString::number(address));
    SetDlgItemText(kPollingLabel, QString());
    SetDlgItemText(kProgressLabel, QString());
    m_pChart->Localize();
}

// --- page hooks ---

void VrDlgScanDeviceAll::OnPageRefresh()
{
    PrepareSweep();
    StartSweep();
}

void VrDlgScanDeviceAll::OnPageActive()
{
    PrepareSweep();
    StartSweep();
}

void VrDlgScanDeviceAll::OnPageSelected()
{
    CleanThread(m_pThdScan);
    OnPageActive();
}

void VrDlgScanDeviceAll::OnPageStop()
{
    // Timer before worker, as in OnDestroy. The page is unlocked here because a worker stopped in
    // mid-sweep returns without calling PageUnLock itself.
    KillTimer(sweep::kTimerId);
    CleanThread(m_pThdScan);
    PageUnLock();
    SetProgress(0);
    SetDlgItemText(kPollingLabel, QString());
    SetDlgItemText(kProgressLabel, QString());
}

void VrDlgScanDeviceAll::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

LRESULT VrDlgScanDeviceAll::OnMsgScanProgress(WPARAM wParam, LPARAM lParam)
{
    SetDlgItemText(kPollingLabel, QString::asprintf(SweepText(11003).toUtf8().constData(), int(wParam)));
    SetDlgItemText(kProgressLabel, QString::asprintf(SweepText(11004).toUtf8().constData(), int(lParam)));
    return 0;
}

LRESULT VrDlgScanDeviceAll::OnMsgTimer(WPARAM wParam, LPARAM)
{
    if (wParam != sweep::kTimerId)
        return 0;
    // StartWorker does nothing while the thread runs, so a tick normally just sets the event that
    // lets the waiting worker begin its next sweep.
    StartWorker();
    m_sweepEvent.Set();
    return 0;
}

LRESULT VrDlgScanDeviceAll::OnMsgShowValues(WPARAM, LPARAM)
{
    ShowValues();
    return 0;
}

LRESULT VrDlgScanDeviceAll::OnMsgFinishSweep(WPARAM, LPARAM)
{
    FinishSweep();
    return 0;
}

// --- the sweep ---

void VrDlgScanDeviceAll::PrepareSweep()
{
    // Clears the rows and tells the chart which addresses take part, so that nothing from an
    // earlier run stays on show.
    for (int address = 0; address < 64; ++address) {
        SetDlgItemText(sweep::ValueEditId(address), QString());
        SetDlgItemText(sweep::UnitEditId(address), QString());
        m_pChart->EnableAddr(address, VrDevice::IsCanScan(address));
    }
    // The log name is chosen once per start of sweeping; the timed sweeps that follow append to
    // the same file. An empty path means no log, which FinishSweep tests.
    if (VrDevice::GetOnlineDevCount() > 0 && VrSetting().GetAllScanLogMark() > 0)
        m_strLogPath = m_strLogDir + sweep::LogFileName(static_cast<std::time_t>(platform::GetClock().Time()));
    else
        m_strLogPath.clear();
    m_pChart->Update();
}

void VrDlgScanDeviceAll::StartSweep()
{
    const int valid = VrDevice::GetVaildDevCount();
    if (valid <= 0)
        return;
    m_nValidCount = valid;
    // With a unit of 100 ms, 3 devices would give 300 and get the minimum of 500, while 12 devices
    // give 1200.
    SetTimer(sweep::kTimerId, static_cast<UINT>(sweep::TimerPeriodMs(valid, m_nIntervalUnit)));
    m_sweepEvent.Set();
    StartWorker();
    m_sweepEvent.Set();
}

void VrDlgScanDeviceAll::StartWorker()
{
    if (m_pThdScan.IsRunning())
        return;
    // The handle is fetched here, on the UI thread, and handed to the worker by value.
    const HWND page = GetSafeHwnd();
    m_pThdScan.Start([this, page] { ThreadScanAll(page); });
}

void VrDlgScanDeviceAll::ThreadScanAll(HWND page)
{
    // One pass of this loop is one sweep. The thread ends when Wait returns false or when a stop
    // is seen after the address loop.
    while (m_sweepEvent.Wait()) {
        if (!VrLock::TryLock(kWorkerLockWait))
            continue; // the event stays set: try again
        PageLock();
        // Taken once per sweep, so the percentages of one sweep share a divisor even if the UI
        // thread stores a new count meanwhile.
        const int valid = m_nValidCount;
        int k = 0;
        int last = 0;
        for (int address = 0; address < 64 && !platform::StopRequested(); ++address) {
            if (!VrDevice::IsCanScan(address))
                continue;
            last = address;
            const int percent = sweep::Percent(++k, valid);
            platform::SendMessage(page, MsgScanProgress, static_cast<WPARAM>(address), percent);
            SetProgress(percent);
            // Each answer is stored in the record of the address its request went to.
            const HartReply reply =
                device::TransactInWindow(1, static_cast<BYTE>(address), {}, device::kUntilWindowEnds);
            // Posted, not sent: the worker goes on to its next exchange without waiting for the
            // cells to be filled.
            if (VrInfo::ProcessRspCode(address, reply, nullptr) == VrInfo::kAccepted && reply.Answered())
                platform::PostMessage(page, MsgShowValues, 0, 0);
            device::TransactInWindow(8, static_cast<BYTE>(address), {}, 1);
        }
        // Leaving here skips MsgFinishSweep, so a sweep cut short adds no log line and no chart
        // samples.
        if (platform::StopRequested())
            return; // the stopper frees the lock
        platform::SendMessage(page, MsgScanProgress, static_cast<WPARAM>(last), 100);
        SetProgress(100);
        platform::Sleep(100);
        SetProgress(0);
        platform::SendMessage(page, MsgScanProgress, static_cast<WPARAM>(last), 0);
        platform::Sleep(100);
        // Sent, not posted, so that FinishSweep has read the records before the lock is given up
        // and the next sweep can change them.
        platform::SendMessage(page, MsgFinishSweep, 0, 0);
        ++m_nSweepsDone;
        VrLock::UnLock();
        PageUnLock();
        // The event stays set during the sweep, and ticks that arrive meanwhile are dropped by
        // this reset. If a sweep takes 1200 ms with a period of 500, the ticks at 500 and 1000 add
        // nothing and the one at 1500 starts the next sweep.
        m_sweepEvent.Reset();
    }
}

void VrDlgScanDeviceAll::ShowValues()
{
    // Refills the rows of all scannable addresses, which is why the message needs to carry no
    // address.
    for (int address = 0; address < 64; ++address) {
        if (!VrDevice::IsCanScan(address))
            continue;
        const PvReading pv = ReadPv(address);
        SetDlgItemText(sweep::ValueEditId(address), QString::asprintf("%.6f", double(pv.value)));
        SetDlgItemText(sweep::UnitEditId(address), pv.unit);
    }
}

// Shows the values once more, now complete for the sweep, and gathers them for chart and log. A
// scannable address is included whether or not it answered this time, with the value its record
// holds.
void VrDlgScanDeviceAll::FinishSweep()
{
    std::vector<sweep::LogEntry> entries;
    for (int address = 0; address < 64; ++address) {
        if (!VrDevice::IsCanScan(address))
            continue;
        const PvReading pv = ReadPv(address);
        SetDlgItemText(sweep::ValueEditId(address), QString::asprintf("%.6f", double(pv.value)));
        SetDlgItemText(sweep::UnitEditId(address), pv.unit);
        m_pChart->SetCurrentVal(static_cast<DWORD>(address), pv.value);
        entries.push_back({address, pv.value, pv.unit});
    }
    // With no entries the file is not even opened, so no empty log is created. It is opened and
    // closed again for each line, and not held between sweeps.
    if (!m_strLogPath.isEmpty() && !entries.empty()) {
        QFile log(m_strLogPath);
        // A log that cannot be opened is skipped; the sweep goes on.
        if (log.open(QIODevice::Append)) {
            log.write(sweep::LogLine(static_cast<std::time_t>(platform::GetClock().Time()), entries));
            log.close();
        }
    }
    m_pChart->Update();
}
