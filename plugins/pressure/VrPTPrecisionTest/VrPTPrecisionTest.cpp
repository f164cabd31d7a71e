/*
 * Runs the precision test page: it lists the devices to test, reads their ranges, collects one
 * test point at a time from them and writes or previews reports. A read or collect pass runs on a
 * worker thread that works from copied targets, queues each result under a mutex and posts a
 * message. The page's handlers then move the results into m_devices, which the grid and the
 * reports are filled from. Results name a device by its position in m_devices, so that order has
 * to hold during a pass. A pass ends with MsgPassDone, whose ticket tells whether it is still the
 * current one.
 */
#include "VrPTPrecisionTest.h"

#include "PrecisionIds.h"
#include "PrecisionTemplate.h"
#include "PrecisionTexts.h"
#include "ReportFile.h"
#include "ReportPreview.h"

#include "base/Language.h"
#include "base/VrLock.h"
#include "device/HartRetry.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
#include "global/HartCommonTables.h"
#include "global/MfgNames.h"
#include "global/TypedNumber.h"
#include "global/VrSetting.h"
#include "global/VrUnit.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>

using namespace precision;

namespace {

constexpr int kWorkerLockWait = 5;
constexpr int kStartPause = 100;
constexpr int kDevicePause = 100;
constexpr int kReadCommandSends = 3;
constexpr BYTE kReadOutputInformation = 15;
constexpr BYTE kReadDynamicVariables = 3;
constexpr int kLastListedAddress = 15;
constexpr WORD kTestedTypes[] = {0xE0B3, 0xE2E1, 0xE2E2};
constexpr WORD kEnglish = 1033;
constexpr WORD kChinese = 2052;
constexpr qint64 kMaxWorkbookSize = 64LL * 1024 * 1024;

const char* const kInitialPercentages[kPoints] = {"0.000", "25.000", "50.000", "75.000", "100.000"};

bool OnlineAndMarked(int address)
{
    return VrDevice::IsCanScan(address) != 0;
}

QString UnitText(const HartDevTable& record)
{
    const int code = record.u8(DevTableOffset::PvBlock + DevTableOffset::VarUnit);
    const WORD type = record.u16(DevTableOffset::TypeCode);
    // Indexes 0 to 16 are named by VrUnit for this device type. A negative or higher index falls
    // back to the general table of unit codes.
    const int index = VrUnit::GetUnitMatrixIndexByCode(code, type);
    QString text = index >= 0 && index <= 16 ? VrUnit::GetUnitName(index, type)
                                             : CodeTable(UnitCodeTable).GetStrByCode(code);
    return text.isEmpty() ? QStringLiteral("unknown") : text;
}

QString Tag(const HartDevTable& record)
{
    // Six bytes of HART packed ASCII unpack to 48 / 6 = 8 characters, so nine bytes leave room for
    // the closing zero.
    char tag[9] = {};
    GetDevAsciiTag(record.data() + DevTableOffset::Tag, tag, 6);
    return QString::fromLatin1(tag).trimmed();
}

std::optional<QByteArray> ReadWorkbook(const QString& path)
{
    QFile file(path);
    // The size is checked before reading, so a file over 64 MiB is refused without being loaded.
    // An empty file still gives an empty array, not nullopt.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWorkbookSize)
        return std::nullopt;
    return file.readAll();
}

} // namespace

VrPTPrecisionTest::VrPTPrecisionTest(QWidget* parent) : CTablePage(IDD, parent) {}

VrPTPrecisionTest::~VrPTPrecisionTest()
{
    // The workers use this page's queue, mutex and job state, so they are dealt with before the
    // window and the members go.
    CleanThread(m_pThdRead);
    CleanThread(m_pThdCollect);
    DestroyWindow();
}

void VrPTPrecisionTest::OnDestroy()
{
    CleanThread(m_pThdRead);
    CleanThread(m_pThdCollect);
    CTablePage::OnDestroy();
}

BOOL VrPTPrecisionTest::OnInitDialog()
{
    CTablePage::OnInitDialog();
    if (auto* percent = GetDlgItemAs<QRadioButton>(IdPercentMode))
        percent->setChecked(true);
    m_mode = Mode::Percent;
    if (CEditListCtrl* grid = Grid())
        grid->SetOwner(this);
    if (auto* list = GetDlgItemAs<QListWidget>(IdDeviceList)) {
        QObject::connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
            // Selections made by the code set m_bSelecting and are ignored here, so only the
            // user's choice changes the shown device. Row -1 comes when the list has no current
            // line.
            if (m_bSelecting || row < 0)
                return;
            m_nCurIndex = row;
            ShowDevice(row);
        });
    }
    Localize();
    // Written after Localize, whose ShowDevice would overwrite the column if a device were already
    // listed. In percent mode ApplyRange reads these texts as the first test points.
    for (int k = 0; k < kPoints; ++k)
        SetGridText(k, 0, QString::fromLatin1(kInitialPercentages[k]));
    return TRUE;
}

bool VrPTPrecisionTest::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrPTPrecisionTest> table[] = {
        {MsgRangeRead, &VrPTPrecisionTest::OnMsgRangeRead},
        {MsgPassDone, &VrPTPrecisionTest::OnMsgPassDone},
        {MsgPointRead, &VrPTPrecisionTest::OnMsgPointRead},
        {MsgSelectLine, &VrPTPrecisionTest::OnMsgSelectLine},
    };
    // The page's own messages are tried first; what the table does not handle goes on to the base
    // page.
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrPTPrecisionTest::OnCommandTable(UINT id, int code)
{
    if (code == BN_CLICKED) {
        switch (id) {
        case IdPercentMode:
            m_mode = Mode::Percent;
            return true;
        case IdPressureMode:
            m_mode = Mode::Pressure;
            return true;
        case IdGenerateReport:
            OnGenerateReport();
            return true;
        case IdPrintReport:
            OnPrintReport();
            return true;
        default:
            // The collect buttons have consecutive ids, one for each grid row: IdCollectFirst + 2
            // collects row 2.
            if (id >= UINT(IdCollectFirst) && id < UINT(IdCollectFirst + kPoints)) {
                OnCollect(int(id) - IdCollectFirst);
                return true;
            }
        }
    }
    return CTablePage::OnCommandTable(id, code);
}

void VrPTPrecisionTest::Localize()
{
    if (!GetSafeHwnd())
        return;
    setWindowTitle(PrecisionText(TxtCaption));
    static constexpr std::pair<int, int> texts[] = {
        {IdUpperLabel, TxtUpperValue}, {IdLowerLabel, TxtLowerValue}, {IdFunctionLabel, TxtFunction},
        {IdDampingLabel, TxtDamping},  {IdDampingUnit, TxtSeconds},   {IdPercentMode, TxtPercentMode},
        {IdPressureMode, TxtColumnStandard}, {IdUnitLabel, TxtUnit},  {IdGenerateReport, TxtGenerateReport},
        {IdPrintReport, TxtPrintReport},
    };
    for (const auto& [control, text] : texts)
        SetDlgItemText(control, PrecisionText(text));
    for (int k = 0; k < kPoints; ++k)
        SetDlgItemText(IdCollectFirst + k, PrecisionText(TxtCollect));
    static constexpr std::pair<int, int> groups[] = {
        {IdInfoGroup, TxtInfoGroup}, {IdTestGroup, TxtTestGroup}, {IdListGroup, TxtDeviceList}};
    for (const auto& [control, text] : groups)
        if (auto* box = GetDlgItemAs<QGroupBox>(control))
            box->setTitle(PrecisionText(text));
    if (CEditListCtrl* grid = Grid()) {
        QStringList headers;
        for (int c = 0; c < kColumns; ++c)
            headers << PrecisionText(TxtColumnPercent + c);
        grid->setHorizontalHeaderLabels(headers);
        grid->horizontalHeader()->setEnabled(false);
        // Has to follow the new labels, since the column widths depend on the words of the current
        // language.
        FitGridToHeaders(grid);
    }
    ShowDevice(0);
}

// --- page hooks ---

void VrPTPrecisionTest::OnPageActive()
{
    // The list comes first because StartReadPass copies its targets from m_devices.
    BuildDeviceList();
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    StartReadPass();
}

void VrPTPrecisionTest::OnPageRefresh()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    StartReadPass();
}

void VrPTPrecisionTest::OnPageSelected()
{
    // The pass under way is stopped and its job cleared before a new read pass is started for the
    // device that is now current.
    OnPageStop();
    OnPageRefresh();
}

void VrPTPrecisionTest::OnPageStop()
{
    // A worker stopped midway returns without unlocking the page or posting MsgPassDone. The steps
    // below therefore do what the end of a pass would have done: clear the jobs, enable the
    // controls, unlock the page and reset the progress.
    CleanThread(m_pThdRead);
    CleanThread(m_pThdCollect);
    m_jobs.Clear();
    EnableControls(TRUE);
    PageUnLock();
    SetProgress(0);
}

void VrPTPrecisionTest::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

void VrPTPrecisionTest::OnPageLocalize()
{
    Localize();
}

BOOL VrPTPrecisionTest::IsBusy()
{
    return m_pThdRead.IsRunning() || m_pThdCollect.IsRunning();
}

// --- the device list and the grid ---

void VrPTPrecisionTest::BuildDeviceList()
{
    m_devices.clear();
    for (int address = 0; address <= kLastListedAddress; ++address) {
        VrCellDevice device;
        if (!VrDevice::CopyDevice(address, device))
            continue;
        const WORD type = device.m_wTypeCode;
        const bool tested = std::find(std::begin(kTestedTypes), std::end(kTestedTypes), type) != std::end(kTestedTypes);
        // A device is listed only when it is online, marked for scanning and of one of the tested
        // types.
        if (!device.m_bOnLine || !device.m_bScan || !tested)
            continue;
        DeviceData d;
        // Only the address and the serial number for the list are known here; the read pass fills
        // in the rest.
        d.address = address;
        d.listSerial = device.m_nSensorSN;
        m_devices.push_back(d);
    }
    auto* list = GetDlgItemAs<QListWidget>(IdDeviceList);
    if (!list)
        return;
    m_bSelecting = true;
    list->clear();
    m_nDevCount = static_cast<int>(m_devices.size());
    // Lines are added in the order of m_devices, so a list row is also an index into it.
    for (const DeviceData& d : m_devices)
        list->addItem(ListLine(PrecisionText(TxtListLine), d.address, d.listSerial));
    if (list->count() > 0)
        list->setCurrentRow(0);
    m_bSelecting = false;
}

std::vector<VrPTPrecisionTest::Target> VrPTPrecisionTest::Targets() const
{
    // Workers get this copy of positions and addresses, so they need not touch m_devices, which
    // belongs to the page's thread.
    std::vector<Target> out;
    for (int i = 0; i < static_cast<int>(m_devices.size()); ++i)
        out.push_back({i, m_devices[i].address});
    return out;
}

CEditListCtrl* VrPTPrecisionTest::Grid() const
{
    return GetDlgItemAs<CEditListCtrl>(IdGrid);
}

QString VrPTPrecisionTest::GridText(int row, int column) const
{
    const CEditListCtrl* grid = Grid();
    const QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void VrPTPrecisionTest::SetGridText(int row, int column, const QString& text)
{
    CEditListCtrl* grid = Grid();
    if (!grid || row < 0 || row >= kPoints || column < 0 || column >= kColumns)
        return;
    // A grid cell gets its item at the first write and keeps it afterwards, so later writes change
    // only the text.
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    grid->setItem(row, column, item);
}

void VrPTPrecisionTest::SelectLine(int position)
{
    auto* list = GetDlgItemAs<QListWidget>(IdDeviceList);
    if (!list || position < 0 || position >= list->count())
        return;
    // The flag stops the selection handler from calling ShowDevice, so a running pass can move the
    // highlight without redrawing the grid.
    m_bSelecting = true;
    list->setCurrentRow(position);
    m_bSelecting = false;
}

void VrPTPrecisionTest::EnableControls(BOOL enable)
{
    for (int id : {IdPercentMode, IdPressureMode, IdGenerateReport, IdPrintReport})
        EnableButton(id, enable);
    for (int k = 0; k < kPoints; ++k)
        EnableButton(IdCollectFirst + k, enable);
}

void VrPTPrecisionTest::ShowDevice(int index)
{
    if (index < 0 || index >= static_cast<int>(m_devices.size()))
        return;
    const DeviceData& d = m_devices[index];
    SetDlgItemText(IdLowerValue, Fixed3(d.lowerRange));
    SetDlgItemText(IdUpperValue, Fixed3(d.upperRange));
    SetDlgItemText(IdDamping, DampingText(d.damping));
    SetDlgItemText(IdFunction, d.function);
    SetDlgItemText(IdUnit, d.unit);
    // The order has to match the grid's headers: percentage, standard pressure, measured pressure,
    // theoretical current, measured current, error.
    const Points* columns[kColumns] = {&d.percent,           &d.standard,        &d.measuredPressure,
                                       &d.theoreticalCurrent, &d.measuredCurrent, &d.error};
    for (int k = 0; k < kPoints; ++k)
        for (int c = 0; c < kColumns; ++c)
            SetGridText(k, c, Fixed3((*columns[c])[k]));
}

int VrPTPrecisionTest::EditableColumn() const
{
    return m_mode == Mode::Percent ? 0 : 1;
}

bool VrPTPrecisionTest::EndEdit(int row, int column, const std::optional<QString>& text)
{
    if (!text || row < 0 || row >= kPoints)
        return true; // cancelled: nothing changes
    // Empty text counts as no number and is rejected below, like text that cannot be read.
    const std::optional<float> value = text->isEmpty() ? std::nullopt : ReadTypedNumber<float>(*text);
    std::optional<float> above;
    // EntryAccepted gets the entry of the row above to compare with. The first row has none, and
    // an unreadable one is passed on as missing.
    if (row > 0)
        above = ReadTypedNumber<float>(GridText(row - 1, column));
    if (!value || !EntryAccepted(m_mode, row, *value, above)) {
        platform::MessageBox(GetSafeHwnd(), PrecisionText(TxtInvalidInput), QString(), MB_OK);
        // Puts back the text from before the edit. If none was kept, the cell's present text is
        // written again.
        SetGridText(row, column, m_strPreEdit.isEmpty() ? GridText(row, column) : m_strPreEdit);
        return false;
    }
    const auto* list = GetDlgItemAs<QListWidget>(IdDeviceList);
    const int shown = list ? list->currentRow() : -1;
    m_noSpan.clear();
    // The test points are common to all devices, so the entry is applied to each of them, but only
    // the shown device's row is redrawn.
    for (int i = 0; i < static_cast<int>(m_devices.size()); ++i) {
        DeviceData& d = m_devices[i];
        // A device whose range has no span is left out and its address kept, so one message can
        // name all such devices after the loop.
        if (!ApplyEntry(d, m_mode, row, *value)) {
            m_noSpan.push_back(d.address);
            continue;
        }
        if (i != shown)
            continue;
        // Both modes lead to column 0: percent mode edits column 0 and pressure mode column 1.
        // From there + 1 is the standard pressure and + 3 the theoretical current. The measured
        // columns are not rewritten.
        const int percentColumn = m_mode == Mode::Percent ? column : column - 1;
        SetGridText(row, percentColumn, Fixed3(d.percent[row]));
        SetGridText(row, percentColumn + 1, Fixed3(d.standard[row]));
        SetGridText(row, percentColumn + 3, Fixed3(d.theoreticalCurrent[row]));
    }
    // Without a shown device nothing above has rewritten the cell, so the typed number itself is
    // shown with three decimals.
    if (m_devices.empty() || shown < 0)
        SetGridText(row, column, Fixed3(*value));
    ReportNoSpan();
    return true;
}

void VrPTPrecisionTest::ReportNoSpan()
{
    if (m_noSpan.empty())
        return;
    QStringList addresses;
    for (int a : m_noSpan)
        addresses << QString::number(a);
    // Emptied before the box opens, so the same addresses are not named twice if a message handled
    // meanwhile leads back here.
    m_noSpan.clear();
    platform::MessageBox(GetSafeHwnd(), PrecisionText(TxtNoSpan).arg(addresses.join(QStringLiteral(", "))), QString(),
                         MB_OK | MB_ICONWARNING);
}

// --- passes ---

void VrPTPrecisionTest::StartReadPass()
{
    if (m_nDevIndex < 0 || !m_jobs.MayStart(SlotRead, m_pThdRead))
        return;
    // The controls stay disabled until MsgPassDone arrives or the page is stopped.
    EnableControls(FALSE);
    // The ticket travels with the worker and comes back in MsgPassDone, where End compares it with
    // the job of this slot.
    const LPARAM ticket = m_jobs.Begin(SlotRead);
    const HWND page = GetSafeHwnd();
    m_pThdRead.Start([this, page, targets = Targets(), ticket] { ThreadReadRange(page, targets, ticket); });
}

void VrPTPrecisionTest::OnCollect(int row)
{
    if (m_nDevIndex < 0 || row < 0 || row >= kPoints)
        return;
    m_nCollectRow = row;
    if (!m_jobs.MayStart(SlotCollect, m_pThdCollect))
        return;
    EnableControls(FALSE);
    // Mode and grid value are taken here on the page's thread: the worker must not read widgets,
    // and a later change of mode cannot reach a pass already started.
    const Mode mode = m_mode;
    // The grid's points are shared by every device: the same percentage or standard pressure.
    const std::optional<float> gridValue = ReadTypedNumber<float>(GridText(row, mode == Mode::Percent ? 0 : 1));
    const LPARAM ticket = m_jobs.Begin(SlotCollect);
    const HWND page = GetSafeHwnd();
    m_pThdCollect.Start([this, page, targets = Targets(), row, mode, gridValue, ticket] {
        ThreadCollect(page, targets, row, mode, gridValue, ticket);
    });
}

void VrPTPrecisionTest::Hand(HWND page, UINT message, PassResult result)
{
    // Read before the result is moved into the queue.
    const int position = result.position;
    {
        std::lock_guard lock(m_resultsMutex);
        // Queued before the message is posted, so the handler finds it. One handler call may take
        // several results, and the messages that follow then find the queue empty.
        m_results.push_back(std::move(result));
    }
    platform::PostMessage(page, message, WPARAM(position), 0);
}

std::deque<VrPTPrecisionTest::PassResult> VrPTPrecisionTest::TakeResults()
{
    std::lock_guard lock(m_resultsMutex);
    std::deque<PassResult> out;
    // The whole queue is taken in one short lock. Applying a result can open a message box, and a
    // worker must not wait on the mutex for that long.
    out.swap(m_results);
    return out;
}

void VrPTPrecisionTest::ThreadReadRange(HWND page, std::vector<Target> targets, LPARAM ticket)
{
    if (!platform::Sleep(kStartPause))
        return;
    if (!VrLock::TryLock(kWorkerLockWait)) {
        // Without the lock nothing is read, but the pass still has to report its end, or the
        // controls would stay disabled.
        platform::PostMessage(page, MsgPassDone, SlotRead, ticket);
        return;
    }
    PageLock();
    const int count = static_cast<int>(targets.size());
    for (const Target& t : targets) {
        // Widgets belong to the page's thread, so the worker asks for the selection by message.
        platform::PostMessage(page, MsgSelectLine, WPARAM(t.position), 0);
        // Counts the device now being read as done: with four devices the bar shows 25, 50, 75 and
        // 100. With no targets the loop is not entered, so count is never a zero divisor.
        SetProgress((t.position + 1) * 100 / count);
        if (OnlineAndMarked(t.address)) {
            const BYTE address = static_cast<BYTE>(t.address);
            // Repeats are bounded by the device's time window here, while a collect pass gives a
            // number of sends.
            const HartReply reply =
                device::TransactInWindow(kReadOutputInformation, address, {}, device::kUntilWindowEnds);
            if (platform::StopRequested())
                return; // the stopper frees the lock for this worker
            VrInfo::ProcessRspCode(t.address, reply, nullptr);
            PassResult result;
            result.position = t.position;
            result.record = reply.record;
            Hand(page, MsgRangeRead, std::move(result));
        }
        // The pause separates two devices, so there is none after the last one.
        if (t.position + 1 < count && !platform::Sleep(kDevicePause))
            return;
    }
    platform::PostMessage(page, MsgSelectLine, 0, 0);
    // Both locks are released before the end is posted, so a pass started from the enabled
    // controls does not meet this worker's lock.
    VrLock::UnLock();
    PageUnLock();
    platform::PostMessage(page, MsgPassDone, SlotRead, ticket);
}

void VrPTPrecisionTest::ThreadCollect(HWND page, std::vector<Target> targets, int row, Mode mode,
                                      std::optional<float> gridValue, LPARAM ticket)
{
    // Follows the same course as ThreadReadRange: take the lock, visit each target, hand over
    // results, unlock, then report the end.
    if (!VrLock::TryLock(kWorkerLockWait)) {
        platform::PostMessage(page, MsgPassDone, SlotCollect, ticket);
        return;
    }
    PageLock();
    const int count = static_cast<int>(targets.size());
    for (const Target& t : targets) {
        platform::PostMessage(page, MsgSelectLine, WPARAM(t.position), 0);
        SetProgress((t.position + 1) * 100 / count);
        if (OnlineAndMarked(t.address)) {
            const BYTE address = static_cast<BYTE>(t.address);
            const HartReply reply = device::TransactInWindow(kReadDynamicVariables, address, {}, kReadCommandSends);
            // A stopped worker leaves without handing over its reply and without unlocking, as in
            // the read pass.
            if (platform::StopRequested())
                return;
            VrInfo::ProcessRspCode(t.address, reply, nullptr);
            // A failed read leaves the record as it was: the point is computed from those values.
            PassResult result;
            // Marks the result for ApplyPoint. The row, mode and grid value go with it, so the
            // page needs no state of its own to apply it.
            result.collect = true;
            result.position = t.position;
            result.row = row;
            result.mode = mode;
            result.gridValue = gridValue;
            result.record = reply.record;
            Hand(page, MsgPointRead, std::move(result));
        }
        if (t.position + 1 < count && !platform::Sleep(kDevicePause))
            return;
    }
    platform::PostMessage(page, MsgSelectLine, 0, 0);
    // The full bar is left standing for a moment before it is reset.
    SetProgress(100);
    if (!platform::Sleep(100))
        return;
    SetProgress(0);
    VrLock::UnLock();
    PageUnLock();
    platform::PostMessage(page, MsgPassDone, SlotCollect, ticket);
}

LRESULT VrPTPrecisionTest::OnMsgSelectLine(WPARAM position, LPARAM)
{
    SelectLine(static_cast<int>(position));
    return 0;
}

LRESULT VrPTPrecisionTest::OnMsgRangeRead(WPARAM, LPARAM)
{
    // The queue is shared by both kinds of pass, so whichever message comes first applies all that
    // waits, and the collect flag picks the function.
    for (const PassResult& r : TakeResults())
        r.collect ? ApplyPoint(r) : ApplyRange(r);
    return 0;
}

LRESULT VrPTPrecisionTest::OnMsgPointRead(WPARAM, LPARAM)
{
    for (const PassResult& r : TakeResults())
        r.collect ? ApplyPoint(r) : ApplyRange(r);
    return 0;
}

// One device's range was read: its record fills the device's entry and, as the device now shown,
// the page's fields and rows.
void VrPTPrecisionTest::ApplyRange(const PassResult& r)
{
    if (r.position < 0 || r.position >= static_cast<int>(m_devices.size()))
        return;
    m_nCurIndex = r.position;
    DeviceData& d = m_devices[r.position];
    const HartDevTable& record = r.record;
    d.tag = Tag(record);
    GetMfgIDandDevType(record.u8(DevTableOffset::ManufacturerIdCopy), record.u8(2),
                       record.u16(DevTableOffset::DeviceType16), record.u16(DevTableOffset::ManufacturerId16),
                       m_names.manufacturer, m_names.deviceType);
    ReadRecord(d, record);
    SetDlgItemText(IdFunction, d.function);
    d.unit = UnitText(record);
    m_names.unit = d.unit;
    SetDlgItemText(IdUnit, d.unit);
    SetDlgItemText(IdLowerValue, Fixed3(d.lowerRange));
    SetDlgItemText(IdUpperValue, Fixed3(d.upperRange));
    SetDlgItemText(IdDamping, DampingText(d.damping));
    // For a range of -100 to 100 the span is 200, and 25 percent gives 200 * 25 / 100 - 100 = -50
    // as the standard pressure.
    const float span = d.upperRange - d.lowerRange;
    for (int k = 0; k < kPoints; ++k) {
        // In percent mode the grid's first column is the source and the pressure follows from the
        // new range. In pressure mode the entry's own percentages and pressures are kept.
        if (m_mode == Mode::Percent) {
            const QString text = GridText(k, 0);
            const std::optional<float> percent = text.isEmpty() ? std::nullopt : ReadTypedNumber<float>(text);
            if (!percent) {
                platform::MessageBox(GetSafeHwnd(), PrecisionText(TxtInvalidInput), QString(), MB_OK);
                // An unreadable percentage ends the loop: the rows above are already filled, this
                // one and those below keep their values.
                break;
            }
            d.percent[k] = *percent;
            d.standard[k] = span * *percent / 100.0f + d.lowerRange;
        }
        d.theoreticalCurrent[k] = TheoreticalCurrent(d.percent[k]);
        const Points* columns[kColumns] = {&d.percent,           &d.standard,        &d.measuredPressure,
                                           &d.theoreticalCurrent, &d.measuredCurrent, &d.error};
        // In percent mode column 0 was the input, so its text is left as it stands.
        for (int c = m_mode == Mode::Percent ? 1 : 0; c < kColumns; ++c)
            SetGridText(k, c, Fixed3((*columns[c])[k]));
    }
}

void VrPTPrecisionTest::ApplyPoint(const PassResult& r)
{
    // A grid value that could not be read when the pass started leaves the entry unchanged.
    if (r.position < 0 || r.position >= static_cast<int>(m_devices.size()) || !r.gridValue)
        return;
    m_nCurIndex = r.position;
    DeviceData& d = m_devices[r.position];
    const HartDevTable& record = r.record;
    // The range is taken from the record that came with this reading, not from the one stored by
    // the read pass.
    const float upper = record.f32(DevTableOffset::PvUpperRange);
    const float lower = record.f32(DevTableOffset::PvLowerRange);
    const float pv = record.f32(DevTableOffset::PvBlock + DevTableOffset::VarValue);
    const float current = record.f32(DevTableOffset::PvBlock + DevTableOffset::VarLoopCurrent);
    const std::optional<Point> p = CollectPoint(r.mode, *r.gridValue, lower, upper, pv);
    if (!p) {
        // Without a span there is no percentage to compute. The row keeps its old values, and the
        // address is reported when the pass ends.
        m_noSpan.push_back(d.address);
        return;
    }
    // Only the entry changes here; the grid shows collected values when OnMsgPassDone calls
    // ShowDevice.
    d.percent[r.row] = p->percent;
    d.standard[r.row] = p->standard;
    d.measuredPressure[r.row] = pv;
    d.theoreticalCurrent[r.row] = p->theoreticalCurrent;
    d.measuredCurrent[r.row] = current;
    d.error[r.row] = p->error;
}

LRESULT VrPTPrecisionTest::OnMsgPassDone(WPARAM slot, LPARAM ticket)
{
    // Results still queued belong to this pass: they are shown before it ends.
    OnMsgPointRead(0, 0);
    // A pass that was stopped has had its job cleared, so its late message must not reset the page
    // or enable controls during a newer pass.
    if (!m_jobs.End(static_cast<int>(slot), ticket))
        return 0;
    if (slot == SlotCollect)
        m_nCurIndex = 0;
    SelectLine(0);
    ShowDevice(0);
    SetProgress(0);
    // The other slot may still have a pass running, and the controls wait for that one too.
    if (!m_jobs.Any())
        EnableControls(TRUE);
    // Last, so the page is already up to date and usable when the message box opens.
    ReportNoSpan();
    return 0;
}

// --- reports ---

void VrPTPrecisionTest::OnGenerateReport()
{
    EnableControls(FALSE);
    const QString folder = VrSetting().GetModuleFullPath();
    const WORD language = GetLangIDSetting();
    QString templatePath;
    if (language == kEnglish)
        templatePath = folder + QStringLiteral("Template/template_en.xlsx");
    else if (language == kChinese)
        templatePath = folder + QStringLiteral("Template/template_zh.xlsx");
    // A language without a template of its own, or a missing template file, lets the user choose
    // one. If that is cancelled, reading the path fails and the first device's report ends the run
    // with an error.
    if (templatePath.isEmpty() || !QFileInfo(templatePath).isFile()) {
        platform::MessageBox(GetSafeHwnd(), PrecisionText(TxtFindTemplate), QString(), MB_OK);
        platform::FileDialogRequest request;
        request.open = true;
        request.fileName = folder + QStringLiteral("Template/");
        request.filter = QStringLiteral("Excel (*.xlsx *.xltx)|*.xlsx;*.xltx||");
        QString chosen;
        if (platform::FileDialog(GetSafeHwnd(), request, chosen))
            templatePath = chosen;
    }
    const QString reportFolder = folder + QStringLiteral("Report/");
    // Read once, so all reports of this run are filled from the same template bytes.
    const std::optional<QByteArray> templateBytes = ReadWorkbook(templatePath);
    QStringList renamed;
    for (const DeviceData& d : m_devices) {
        const QString recordUnit =
            m_nCurIndex >= 0 && m_nCurIndex < static_cast<int>(m_devices.size()) ? m_devices[m_nCurIndex].unit : QString();
        // One time serves both the stamp inside the report and its file name, so the two agree.
        const QDateTime now = QDateTime::currentDateTime();
        QByteArray report;
        const bool filled = templateBytes
            && report::FillSheet(*templateBytes, kReportSheet, ReportCells(d, m_names, recordUnit, now), report)
                == report::FillResult::Filled;
        QDir().mkpath(reportFolder);
        const QString name = ReportFileName(d.deviceId, now);
        const QString written = filled ? SaveNewFile(reportFolder, name, report) : QString();
        // The first failure ends the run, whether in reading the template, filling it or saving.
        // Reports already written for earlier devices stay in the folder.
        if (written.isEmpty()) {
            platform::MessageBox(GetSafeHwnd(), PrecisionText(TxtTemplateFailed), QString(), MB_OK | MB_ICONERROR);
            EnableControls(TRUE);
            return;
        }
        // SaveNewFile returns a numbered name when the wanted one was taken; such pairs are
        // collected for the closing message.
        if (QFileInfo(written).fileName() != name)
            renamed << PrecisionText(TxtSavedAs).arg(name, QFileInfo(written).fileName());
    }
    EnableControls(TRUE);
    // Every report saved under another name than its own is named, so none goes unnoticed.
    platform::MessageBox(GetSafeHwnd(), (QStringList{PrecisionText(TxtSaved)} + renamed).join(QLatin1Char('\n')),
                         QString(), MB_OK);
}

void VrPTPrecisionTest::OnPrintReport()
{
    EnableControls(FALSE);
    platform::FileDialogRequest request;
    request.open = true;
    request.fileName = VrSetting().GetModuleFullPath() + QStringLiteral("Report/");
    request.filter = QStringLiteral("Microsoft Excel(*.xlsx)|*.xlsx||");
    QString path;
    if (!platform::FileDialog(GetSafeHwnd(), request, path)) {
        EnableControls(TRUE);
        return;
    }
    if (path.isEmpty()) {
        platform::MessageBox(GetSafeHwnd(), PrecisionText(TxtNothingToPrint), QString(), MB_OK);
        EnableControls(TRUE);
        return;
    }
    const std::optional<QByteArray> bytes = ReadWorkbook(path);
    // An unreadable file and a workbook whose sheet cannot be read both end as nullopt and share
    // one error message.
    const std::optional<report::SheetView> sheet = bytes ? report::ReadSheet(*bytes, kReportSheet) : std::nullopt;
    if (!sheet) {
        platform::MessageBox(GetSafeHwnd(), PrecisionText(TxtTemplateFailed), QString(), MB_OK | MB_ICONERROR);
        EnableControls(TRUE);
        return;
    }
    // The preview keeps its own copy of the sheet and does not wait, so this function can return
    // while it is open.
    ShowReportPreview(*sheet, QFileInfo(path).fileName(), this);
    EnableControls(TRUE);
}
