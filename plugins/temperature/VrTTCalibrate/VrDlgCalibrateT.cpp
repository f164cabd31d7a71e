/*
 * Runs the operator's side of the calibration page on the UI thread: it lists the matching
 * devices, shows the selected one's points beside the standard temperatures they share, and takes
 * in what the worker jobs post back. Activation rebuilds the records and starts the unit check,
 * whose success enables the controls and fills the table. A device is known by its position, the
 * same in m_records, in the list box and in job results, so a result makes sense only while the
 * records keep their order.
 */
#include "VrDlgCalibrateT.h"

#include "CalibrateTIds.h"
#include "CalibrateTTexts.h"
#include "CalibrationLayout.h"
#include "VrSetStandardT.h"

#include "device/PageConversation.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>

#include <algorithm>
#include <iterator>

using namespace calibratet;
using calibratepress::kMaxPoints;
using CalibrateT::VrTemData;

namespace {

// BuildDeviceList scans addresses 0 to 15, so it lists at most 16 devices; FillDataList uses the
// same number as the highest list position it shows.
constexpr int kLastListedAddress = 15;
constexpr WORD kCalibratedTypes[] = {0xE0D0, 0xE4A7, 0x24A7};

// Widths and headings run in step with the cell texts in FillDataList: index, standard, measured
// value. A new column needs an entry in all three places and a larger kGridColumns.
constexpr int kGridColumnWidths[] = {40, 100, 110};
constexpr int kGridColumnTexts[] = {TxtColumnIndex, TxtColumnTemperature, TxtColumnData};
constexpr int kGridColumns = 3;

bool IsCalibratedDevice(const VrCellDevice& device)
{
    return device.m_bOnLine == 1 && device.m_bScan == 1
        && std::find(std::begin(kCalibratedTypes), std::end(kCalibratedTypes), device.m_wTypeCode)
               != std::end(kCalibratedTypes);
}

// Numbers count from 1 and are padded to two digits: 3 gives "Pt.Num.03" with the English prefix.
QString PointItem(int number)
{
    return TtccText(TxtPointPrefix) + QString::asprintf("%02d", number);
}

} // namespace

VrDlgCalibrateT::VrDlgCalibrateT(QWidget* parent) : CTablePage(IDD_PAGE, parent) {}

VrDlgCalibrateT::~VrDlgCalibrateT()
{
    // The jobs capture this page and their results go into m_records, so they have to end before
    // the records and the window go.
    StopWorkers();
    m_records.clear();
    DestroyWindow();
}

void VrDlgCalibrateT::OnDestroy()
{
    StopWorkers();
    CTablePage::OnDestroy();
}

void VrDlgCalibrateT::StopWorkers()
{
    m_jobs.StopAll();
}

BOOL VrDlgCalibrateT::OnInitDialog()
{
    CTablePage::OnInitDialog();
    m_hint.SubclassDlgItem(IdHint, this);
    Localize();
    SetHint(1);
    // The list box has no entry in the command table; its selection arrives through this signal.
    // That is why code that moves the highlight blocks the list's signals first.
    if (auto* list = GetDlgItemAs<QListWidget>(IdDeviceList))
        connect(list, &QListWidget::currentRowChanged, this, [this](int) { OnLbnSelchangeDeviceList(); });
    return TRUE;
}

bool VrDlgCalibrateT::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgCalibrateT> table[] = {
        {IdRead, BN_CLICKED, &VrDlgCalibrateT::OnBnClickedRead},
        {IdClean, BN_CLICKED, &VrDlgCalibrateT::OnBnClickedClean},
        {IdSetTemperature, BN_CLICKED, &VrDlgCalibrateT::OnBnClickedSetTemperature},
        {IdReadDevice, BN_CLICKED, &VrDlgCalibrateT::OnBnClickedReadDevice},
        {IdDownload, BN_CLICKED, &VrDlgCalibrateT::OnBnClickedDownload},
        {IdOpen, BN_CLICKED, &VrDlgCalibrateT::OnBnClickedOpen},
        {IdSave, BN_CLICKED, &VrDlgCalibrateT::OnBnClickedSave},
        {IdPointCount, CBN_SELCHANGE, &VrDlgCalibrateT::OnCbnSelchangePointCount},
        {IdIndex, CBN_SELCHANGE, &VrDlgCalibrateT::OnCbnSelchangeIndex},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void VrDlgCalibrateT::Localize()
{
    if (!GetSafeHwnd())
        return;
    setWindowTitle(TtccText(TxtCaption));
    static constexpr std::pair<int, int> kTexts[] = {
        {IdSettingGroup, TxtSettingGroup}, {IdPointCountLabel, TxtPointCount}, {IdIndexLabel, TxtIndex},
        {IdSetTemperature, TxtSetTemperature}, {IdDataGroup, TxtDataGroup}, {IdDeviceGroup, TxtDeviceGroup},
        {IdRead, TxtRead}, {IdClean, TxtClean}, {IdReadDevice, TxtReadDevice},
        {IdDownload, TxtDownload}, {IdOpen, TxtOpen}, {IdSave, TxtSave},
    };
    calibratepress::SetControlTexts(*this, kTexts, [](int id) { return TtccText(id); });
    if (auto* counts = GetDlgItemAs<QComboBox>(IdPointCount))
        calibratepress::FillPointCounts(counts);
    if (auto* index = GetDlgItemAs<QComboBox>(IdIndex)) {
        const QSignalBlocker quiet(index);
        index->clear();
        // All kMaxPoints entries go in here; FillDataList later cuts them down to the chosen point
        // count.
        for (int k = 1; k <= kMaxPoints; ++k)
            index->addItem(PointItem(k));
    }
    if (auto* grid = GetDlgItemAs<QTableWidget>(IdGrid)) {
        QStringList headings;
        for (int text : kGridColumnTexts)
            headings << TtccText(text);
        calibratepress::SetPointTableHeadings(grid, headings, kGridColumnWidths);
    }
}

// --- page hooks ---

void VrDlgCalibrateT::OnPageActive()
{
    ResetPage();
}

void VrDlgCalibrateT::OnPageRefresh()
{
    const int answer = platform::MessageBox(GetSafeHwnd(), TtccText(TxtRefreshQuestion), QString(),
                                            MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    // This must come before ResetPage, which starts no new unit check while the old one is still
    // running.
    StopWorkers();
    PageUnLock(); // a stopped worker may have held it
    ResetPage();
}

void VrDlgCalibrateT::OnPageStop()
{
    StopWorkers();
    // OnJobEnded leaves the controls alone after a unit check, so a check stopped halfway would
    // otherwise leave them disabled.
    EnableControls(true);
    PageUnLock();
    SetProgress(0);
}

void VrDlgCalibrateT::OnPageDeActive()
{
    const int answer = platform::MessageBox(GetSafeHwnd(), TtccText(TxtLeaveQuestion), QString(),
                                            MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) {
        PageLock(); // the tab control keeps the page
        return;
    }
    // The workers stop before the records are cleared, because job results address the records by
    // position.
    OnPageStop();
    m_records.clear();
    m_nSelDevice = -1;
    FillDeviceListBox();
}

void VrDlgCalibrateT::OnPageLocalize()
{
    Localize();
    // Localize has just refilled the index combo with its full range, so the table fill follows to
    // bring back the chosen count and the current point.
    FillDataList();
}

BOOL VrDlgCalibrateT::IsBusy()
{
    // Only the unit check counts as busy; a read pass, Read Device or a download does not.
    return m_jobs.IsRunning(SlotCheck);
}

// --- activation and the unit check ---

void VrDlgCalibrateT::ResetPage()
{
    BuildDeviceList();
    m_autoSaveOn = false;
    m_nReadClicks = 0;
    m_nCurPoint = 0;
    m_fromFile = false;
    SetHint(1);
    if (auto* grid = GetDlgItemAs<QTableWidget>(IdGrid))
        grid->setRowCount(0);
    if (auto* counts = GetDlgItemAs<QComboBox>(IdPointCount))
        counts->setCurrentIndex(0);
    // This is the entry that OnCbnSelchangePointCount compares a new choice with and returns to
    // when the operator says no.
    m_nAcceptedSelection = 0;

    const int address = VrDevice::GetCurrentDeviceIndex();
    if (address != m_nDevIndex) {
        StopWorkers(); // the jobs of another device end with it
        m_nDevIndex = address;
    }
    // With a negative index there is no current device whose unit could be checked, so the page
    // stays with its list and an empty table.
    if (address < 0 || m_jobs.IsRunning(SlotCheck))
        return;
    // The controls stay off until OnUnitChecked turns them on.
    EnableControls(false);
    m_jobs.Start(SlotCheck, [this](device::PageConversation& talk) { CheckUnit(talk); });
}

void VrDlgCalibrateT::BuildDeviceList()
{
    m_records.clear();
    m_nSelDevice = -1;
    for (int address = 0; address <= kLastListedAddress; ++address) {
        VrCellDevice device;
        if (VrDevice::CopyDevice(address, device) && IsCalibratedDevice(device))
            AddRecord(address, device.m_nDeviceID);
    }
    FillDeviceListBox();
}

VrTemData& VrDlgCalibrateT::AddRecord(int address, std::uint64_t deviceId)
{
    // Each record has its own allocation, so the returned reference stays valid when later records
    // make the vector grow. It ends when m_records is cleared.
    auto record = std::make_unique<VrTemData>();
    record->address = address;
    record->deviceId = deviceId;
    m_records.push_back(std::move(record));
    return *m_records.back();
}

void VrDlgCalibrateT::FillDeviceListBox()
{
    auto* list = GetDlgItemAs<QListWidget>(IdDeviceList);
    if (!list)
        return;
    const QSignalBlocker quiet(list);
    list->clear();
    // Lines are added in record order, which keeps line i and m_records[i] the same device. The
    // line shows the device id, not the polling address.
    for (const auto& record : m_records)
        list->addItem(TtccText(TxtDeviceLine, QStringLiteral("%06llX"), DeviceIdText(record->deviceId)));
    if (!m_records.empty()) {
        list->setCurrentRow(0);
        // With the signals blocked no handler runs, so the selection is set by hand. Without
        // records it keeps the -1 the callers have put there.
        m_nSelDevice = 0;
    }
}

void VrDlgCalibrateT::OnUnitChecked()
{
    EnableControls(true);
    std::fill(std::begin(m_standard), std::end(m_standard), 0.0f);
    FillDataList();
}

void VrDlgCalibrateT::OnJobEnded(int slot)
{
    // The unit check enables the page only when the unit is right (OnUnitChecked).
    if (slot != SlotCheck)
        EnableControls(true);
    // A pass or a download moved the list's highlight alone: it shows the selected device again.
    if (auto* list = GetDlgItemAs<QListWidget>(IdDeviceList); list && m_nSelDevice < list->count()) {
        const QSignalBlocker quiet(list);
        // With no device selected this passes -1, which leaves no row current.
        list->setCurrentRow(m_nSelDevice);
    }
}

// --- the table and the points ---

int VrDlgCalibrateT::PointSelection() const
{
    const auto* counts = GetDlgItemAs<QComboBox>(IdPointCount);
    // A missing combo or one without a selection counts as entry 0.
    return counts ? std::max(counts->currentIndex(), 0) : 0;
}

void VrDlgCalibrateT::FillDataList()
{
    // With no device selected the table, the index combo and m_nPointCount all stay as they are.
    if (m_nSelDevice < 0 || m_nSelDevice > kLastListedAddress || m_nSelDevice >= ListedDevices())
        return;
    auto* grid = GetDlgItemAs<QTableWidget>(IdGrid);
    auto* index = GetDlgItemAs<QComboBox>(IdIndex);
    if (!grid || !index)
        return;
    const int rows = PointsOfSelection(PointSelection());
    const VrTemData& record = *m_records[static_cast<std::size_t>(m_nSelDevice)];
    grid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const QString texts[] = {QString::number(r + 1), QString::asprintf("%.3f", m_standard[r]),
                                 QString::asprintf("%.6f", record.measured[r])};
        for (int c = 0; c < kGridColumns; ++c)
            grid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    // Clearing and refilling moves the combo's current entry. Unblocked, that could reach
    // OnCbnSelchangeIndex and overwrite m_nCurPoint, which is needed below to restore the
    // selection.
    const QSignalBlocker quiet(index);
    index->clear();
    for (int k = 1; k <= rows; ++k)
        index->addItem(PointItem(k));
    index->setCurrentIndex(m_nCurPoint);
    m_nPointCount = rows;
}

void VrDlgCalibrateT::SetHint(int pointNumber)
{
    // The hint counts points from 1 while m_nCurPoint counts from 0, so callers pass m_nCurPoint +
    // 1.
    m_hint.SetText(TtccText(TxtHint, QStringLiteral("%d"), QString::number(pointNumber)));
}

void VrDlgCalibrateT::SelectIndexCombo(int point)
{
    if (auto* index = GetDlgItemAs<QComboBox>(IdIndex)) {
        const QSignalBlocker quiet(index);
        index->setCurrentIndex(point);
    }
}

void VrDlgCalibrateT::SelectDeviceLine(int line)
{
    if (auto* list = GetDlgItemAs<QListWidget>(IdDeviceList)) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(line);
    }
    // Unlike OnListLine this changes the selected device too. The table does not follow by itself:
    // callers run FillDataList afterwards.
    m_nSelDevice = line;
}

void VrDlgCalibrateT::BackToFirstPoint()
{
    m_nCurPoint = 0;
    SelectIndexCombo(0);
    SetHint(1);
}

void VrDlgCalibrateT::EnableControls(bool enable)
{
    // The device list is not among these, so the operator can still look at another device while a
    // job runs.
    for (int id : {IdRead, IdDownload, IdClean, IdPointCount, IdIndex, IdSetTemperature, IdOpen, IdSave, IdReadDevice})
        EnableButton(id, enable ? TRUE : FALSE);
}

void VrDlgCalibrateT::ClearPoints()
{
    for (auto& record : m_records)
        record->ClearPoints();
    // Without file data in the records, a download no longer asks for the extra confirmation of
    // its target devices.
    m_fromFile = false;
}

void VrDlgCalibrateT::OnCbnSelchangePointCount()
{
    auto* counts = GetDlgItemAs<QComboBox>(IdPointCount);
    if (!counts)
        return;
    const int chosen = counts->currentIndex();
    if (chosen != m_nAcceptedSelection) {
        const int answer = platform::MessageBox(GetSafeHwnd(), TtccText(TxtPointCountQuestion), QString(),
                                                MB_YESNO | MB_ICONQUESTION);
        if (answer == IDNO) {
            // Putting the old entry back must not come in as a new choice and run this handler
            // again.
            const QSignalBlocker quiet(counts);
            counts->setCurrentIndex(m_nAcceptedSelection);
            return;
        }
    }
    m_nAcceptedSelection = chosen;
    ClearPoints();
    // This is reset before the refill, since the old point may lie past the new last row: point 8
    // is gone when the count drops to 5.
    m_nCurPoint = 0;
    FillDataList();
    BackToFirstPoint();
}

void VrDlgCalibrateT::OnCbnSelchangeIndex()
{
    auto* index = GetDlgItemAs<QComboBox>(IdIndex);
    if (!index)
        return;
    m_nCurPoint = std::max(index->currentIndex(), 0);
    SetHint(m_nCurPoint + 1);
}

void VrDlgCalibrateT::OnLbnSelchangeDeviceList()
{
    auto* list = GetDlgItemAs<QListWidget>(IdDeviceList);
    if (!list)
        return;
    m_nSelDevice = list->currentRow();
    FillDataList();
}

void VrDlgCalibrateT::OnBnClickedClean()
{
    const int answer =
        platform::MessageBox(GetSafeHwnd(), TtccText(TxtCleanQuestion), QString(), MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO)
        return;
    // Only the records are cleared; m_standard keeps its values, so the points can be read again
    // at the same temperatures.
    ClearPoints();
    FillDataList();
    BackToFirstPoint();
}

void VrDlgCalibrateT::OnBnClickedSetTemperature()
{
    if (auto* index = GetDlgItemAs<QComboBox>(IdIndex))
        m_nCurPoint = std::max(index->currentIndex(), 0);
    const int count = PointsOfSelection(PointSelection());
    VrSetStandardT dialog(m_standard, count, this);
    if (dialog.DoModal() != IDOK)
        return;
    float values[kMaxPoints];
    dialog.Values(values);
    TakeStandardTemperatures(values, count);
}

void VrDlgCalibrateT::TakeStandardTemperatures(const float (&values)[kMaxPoints], int count)
{
    // All kMaxPoints values are taken over, including those past count, so they are still there if
    // the operator later chooses more points.
    std::copy(std::begin(values), std::end(values), std::begin(m_standard));
    if (auto* counts = GetDlgItemAs<QComboBox>(IdPointCount))
        counts->setCurrentIndex(count - calibratepress::kMinPoints);
    // The standard column is written directly because FillDataList does nothing when no device is
    // selected; this way the new values show in that case too.
    if (auto* grid = GetDlgItemAs<QTableWidget>(IdGrid))
        for (int k = 0; k < kMaxPoints && k < grid->rowCount(); ++k)
            grid->setItem(k, 1, new QTableWidgetItem(QString::asprintf("%.3f", m_standard[k])));
    FillDataList();
}

// --- what the jobs hand the page ---

void VrDlgCalibrateT::OnListLine(int line)
{
    // Only the list's highlight moves: the table keeps showing the selected device.
    auto* list = GetDlgItemAs<QListWidget>(IdDeviceList);
    if (list && line < list->count()) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(line);
    }
}

void VrDlgCalibrateT::OnPointStored(int i, float mean)
{
    // The list may have become shorter since the job started; a result for a position that is gone
    // is dropped.
    if (i >= ListedDevices())
        return;
    // The value goes to the point the pass was started for, not to m_nCurPoint, which OnPointsRead
    // moves on once the pass is over.
    m_records[static_cast<std::size_t>(i)]->measured[m_passPoint] = mean;
    // The table is the selected device's: another device's value is not shown in it.
    if (i == m_nSelDevice)
        if (auto* grid = GetDlgItemAs<QTableWidget>(IdGrid); grid && m_passPoint < grid->rowCount())
            grid->setItem(m_passPoint, 2, new QTableWidgetItem(QString::asprintf("%.6f", mean)));
}

void VrDlgCalibrateT::OnPointsRead()
{
    // The next point is set before FillDataList, which selects m_nCurPoint in the rebuilt index
    // combo.
    m_nCurPoint = NextPoint(m_passPoint, m_nPointCount);
    SetHint(m_nCurPoint + 1);
    if (!m_records.empty())
        SelectDeviceLine(0);
    FillDataList();
    SelectIndexCombo(m_nCurPoint);
    // The file is written after every pass, once the means are stored. A failure is reported but
    // leaves auto-save on, so the next pass tries the same file again.
    if (m_autoSaveOn && !SaveDataFile(m_autoSaveFile))
        platform::MessageBox(GetSafeHwnd(), TtccText(TxtAutoSaveFailed).arg(m_autoSaveFile), QString(),
                             MB_OK | MB_ICONERROR);
}

void VrDlgCalibrateT::OnStoredPointRead(int i, int point, StoredPoint stored)
{
    if (i >= ListedDevices())
        return;
    VrTemData& record = *m_records[static_cast<std::size_t>(i)];
    // The standard read from one device becomes the page's own, which a download then sends to
    // every listed device; the record keeps a copy of what its device held. The table is not
    // redrawn here but in OnDeviceTableRead. point is used as an index directly and must be below
    // kMaxPoints.
    m_standard[point] = stored.standard;
    record.deviceStandard[point] = stored.standard;
    record.measured[point] = stored.measured;
}

void VrDlgCalibrateT::OnDeviceTableRead(int i, int pointCount)
{
    if (i >= ListedDevices())
        return;
    // The count goes into the combo first, because FillDataList takes its number of rows from
    // there. A table of kMinPoints points selects entry 0.
    if (auto* counts = GetDlgItemAs<QComboBox>(IdPointCount))
        counts->setCurrentIndex(pointCount - calibratepress::kMinPoints);
    SelectDeviceLine(i);
    FillDataList();
}
