/*
 * Runs the calibration page on the UI thread: it lists devices, starts worker jobs and applies
 * what they report. ResetPage rebuilds the list and starts the sensor check, whose result sets the
 * range, zeroes the standard pressures and starts the air timer. A read freezes its point,
 * direction and devices; OnPointStored files the means and OnPointsRead moves to the next step.
 * List rows and m_records share one numbering, and m_nSelDevice points into both. FillDataList
 * redraws the selected device and also derives m_nPointCount and m_table, on which the next read
 * depends.
 */
#include "VrDlgCalibratePress.h"

#include "CalibratePressBuild.h"
#include "CalibratePressIds.h"
#include "CalibratePressTexts.h"
#include "CalibrationLayout.h"
#include "VrSetStandardPressure.h"

#include "device/PageConversation.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "global/VrSetting.h"
#include "platform/Beep.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QTableWidget>

using namespace calibratepress;
using CalibratePress::VrPressData;

namespace {

constexpr int kFirstListedAddress = 0;
constexpr int kLastListedAddress = 15;
constexpr WORD kCalibratedTypes[] = {0xE0B3, 0x0001, 0xE0CF, 0xE3B8, 0xE2E1, 0xE2E2};
constexpr WORD kTypeOnlyInFullerBuild = 0xE2E1;

// Widths and headings are parallel, in the same column order as the texts FillDataList writes; a
// new column needs all three changed.
constexpr int kGridColumnWidths[] = {40, 80, 110, 110};
constexpr int kGridColumnTexts[] = {TxtColumnIndex, TxtColumnPressure, TxtColumnUp, TxtColumnDown};

bool IsCalibratedDevice(const VrCellDevice& device)
{
    if (device.m_bOnLine != 1 || device.m_bScan != 1)
        return false;
    // A listed type is accepted except for kTypeOnlyInFullerBuild, which the earlier build leaves
    // out of the device list.
    for (WORD type : kCalibratedTypes)
        if (device.m_wTypeCode == type)
            return !(kEarlierBuild && type == kTypeOnlyInFullerBuild);
    return false;
}

// The lamps of the air-source monitor: blue while waiting, green when stable.
QPixmap Lamp(bool stable)
{
    QPixmap lamp(24, 24);
    // A new QPixmap has undefined contents, so the corners around the circle must be cleared
    // before painting.
    lamp.fill(Qt::transparent);
    QPainter p(&lamp);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(stable ? QColor(0, 190, 60) : QColor(40, 90, 230));
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    return lamp;
}

// The text is used as a printf format, so each translation passed here must hold exactly one
// integer placeholder.
QString Formatted(int textId, int number)
{
    return QString::asprintf(CalText(textId).toUtf8().constData(), number);
}

} // namespace

VrDlgCalibratePress::VrDlgCalibratePress(QWidget* parent) : CTablePage(IDD_PAGE, parent) {}

VrDlgCalibratePress::~VrDlgCalibratePress()
{
    // Job bodies capture this page, so they are stopped before the records and the window go.
    StopWorkers();
    ClearDataArray();
    DestroyWindow();
}

void VrDlgCalibratePress::OnDestroy()
{
    KillTimer(kAirTimer);
    StopWorkers();
    CTablePage::OnDestroy();
}

void VrDlgCalibratePress::StopWorkers()
{
    m_jobs.StopAll();
    // Drops a request nobody answered, so that the next monitor does not start with a leftover
    // one.
    m_airEvent.Reset();
}

BOOL VrDlgCalibratePress::OnInitDialog()
{
    CTablePage::OnInitDialog();
    // The label must be attached before SetHint below writes to it.
    m_hint.SubclassDlgItem(IdHint, this);
    Localize();
    m_airEvent.Reset();
    SetHint(UpTravel, m_nCurPoint + 1);
    if (auto* box = GetDlgItemAs<QCheckBox>(IdNoReturn))
        box->setChecked(false);
    if (auto* list = GetDlgItemAs<QListWidget>(IdDeviceList))
        connect(list, &QListWidget::currentRowChanged, this, [this](int) { OnLbnSelchangeDeviceList(); });
    return TRUE;
}

bool VrDlgCalibratePress::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // OnTimer does not look at the timer id, so a second timer on this page would also count as a
    // request for an air reading.
    static constexpr platform::MessageEntry<VrDlgCalibratePress> table[] = {
        {WM_TIMER, &VrDlgCalibratePress::OnTimer},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrDlgCalibratePress::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgCalibratePress> table[] = {
        {IdRead, BN_CLICKED, &VrDlgCalibratePress::OnBnClickedRead},
        {IdClean, BN_CLICKED, &VrDlgCalibratePress::OnBnClickedClean},
        {IdSetPressure, BN_CLICKED, &VrDlgCalibratePress::OnBnClickedSetPressure},
        {IdNoReturn, BN_CLICKED, &VrDlgCalibratePress::OnBnClickedNoReturnData},
        {IdDownload, BN_CLICKED, &VrDlgCalibratePress::OnBnClickedDownload},
        {IdOpen, BN_CLICKED, &VrDlgCalibratePress::OnBnClickedOpen},
        {IdSave, BN_CLICKED, &VrDlgCalibratePress::OnBnClickedSave},
        {IdPointCount, CBN_SELCHANGE, &VrDlgCalibratePress::OnCbnSelchangePointCount},
        {IdIndex, CBN_SELCHANGE, &VrDlgCalibratePress::OnCbnSelchangeIndex},
    };
    if (platform::RunCommandTable(this, table, id, code))
        return true;
    // The radio buttons only record the direction that the next read will take; a pass under way
    // keeps its own copy.
    if (code == BN_CLICKED && (id == IdUpTravel || id == IdDownTravel)) {
        m_nDirection = id == IdUpTravel ? UpTravel : DownTravel;
        return true;
    }
    return CTablePage::OnCommandTable(id, code);
}

void VrDlgCalibratePress::Localize()
{
    // The texts can only be set once the window and its controls exist.
    if (!GetSafeHwnd())
        return;
    setWindowTitle(CalText(TxtCaption));
    static constexpr std::pair<int, int> kTexts[] = {
        {IdAirGroup, TxtAirGroup},         {IdSettingGroup, TxtSettingGroup}, {IdPointCountLabel, TxtPointCount},
        {IdIndexLabel, TxtIndex},          {IdSetPressure, TxtSetPressure},   {IdUpTravel, TxtUpTravel},
        {IdDownTravel, TxtDownTravel},     {IdNoReturn, TxtNoReturn},         {IdDataGroup, TxtDataGroup},
        {IdDeviceGroup, TxtDeviceGroup},   {IdRead, TxtRead},                 {IdClean, TxtClean},
        {IdDownload, TxtDownload},         {IdOpen, TxtOpen},                 {IdSave, TxtSave},
    };
    SetControlTexts(*this, kTexts, &CalText);
    if (auto* counts = GetDlgItemAs<QComboBox>(IdPointCount))
        FillPointCounts(counts);
    if (auto* index = GetDlgItemAs<QComboBox>(IdIndex)) {
        index->clear();
        // Lists the full number of points for now; FillDataList cuts the list to the chosen count.
        for (int k = 1; k <= kMaxPoints; ++k)
            index->addItem(CalText(TxtPointPrefix) + QString::asprintf("%02d", k));
    }
    if (auto* grid = GetDlgItemAs<QTableWidget>(IdGrid)) {
        QStringList headings;
        for (int text : kGridColumnTexts)
            headings << CalText(text);
        SetPointTableHeadings(grid, headings, kGridColumnWidths);
    }
}

// --- page hooks ---

void VrDlgCalibratePress::OnPageActive()
{
    ResetPage();
}

void VrDlgCalibratePress::OnPageRefresh()
{
    const int answer = platform::MessageBox(GetSafeHwnd(), CalText(TxtRefreshQuestion), QString(),
                                            MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO)
        return;
    StopWorkers();
    PageUnLock(); // a stopped worker may have held it
    ResetPage();
}

void VrDlgCalibratePress::OnPageStop()
{
    KillTimer(kAirTimer);
    StopWorkers();
    EnableControls(true);
    PageUnLock();
    SetProgress(0);
    // Stopping ends the jobs but not the monitoring: the next tick finds no monitor running and
    // starts a new one.
    SetTimer(kAirTimer, kAirTimerMs);
}

void VrDlgCalibratePress::OnPageDeActive()
{
    const int answer = platform::MessageBox(GetSafeHwnd(), CalText(TxtLeaveQuestion), QString(),
                                            MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO) {
        PageLock(); // the tab control keeps the page
        return;
    }
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
    // OnPageStop has just started the air timer again, and a page that is being left must not keep
    // polling.
    KillTimer(kAirTimer);
    StopWorkers();
    ClearDataArray();
    FillDeviceListBox();
    PageUnLock();
}

void VrDlgCalibratePress::OnPageLocalize()
{
    Localize();
    // Localize has refilled the index list with the full number of points, so the real count and
    // the current point are put back here.
    FillDataList();
}

BOOL VrDlgCalibratePress::IsBusy()
{
    return m_jobs.IsRunning(SlotCheck) || m_jobs.IsRunning(SlotAir);
}

// --- activation and the sensor check ---

void VrDlgCalibratePress::ResetPage()
{
    BuildDeviceList();
    if (auto* box = GetDlgItemAs<QCheckBox>(IdNoReturn))
        box->setChecked(false);
    // A checked no-return box disables the down-travel button. The box has just been cleared, so
    // the button must come back.
    if (QWidget* down = GetDlgItem(IdDownTravel))
        down->setEnabled(true);
    m_autoSaveOn = false;
    m_nReadClicks = 0;
    m_nCurPoint = 0;
    m_nDirection = UpTravel;
    SetHint(UpTravel, 1);
    if (auto* grid = GetDlgItemAs<QTableWidget>(IdGrid))
        grid->setRowCount(0);
    if (auto* counts = GetDlgItemAs<QComboBox>(IdPointCount))
        counts->setCurrentIndex(0);
    // This is the combo box row, not a number of points: row 0 means kMinPoints points.
    m_nAcceptedPointCount = 0;
    if (auto* up = GetDlgItemAs<QRadioButton>(IdUpTravel))
        up->setChecked(true);

    const int address = VrDevice::GetCurrentDeviceIndex();
    if (address != m_nDevIndex) {
        // The jobs of another device end with it.
        StopWorkers();
        m_nDevIndex = address;
    }
    // Without a current device there is nothing to check, and a check already running will report
    // by itself. In both cases the controls are left as they are.
    if (address < 0 || m_jobs.IsRunning(SlotCheck))
        return;
    EnableControls(false);
    m_jobs.Start(SlotCheck, [this](device::PageConversation& talk) { CheckSensor(talk); });
}

void VrDlgCalibratePress::ClearDataArray()
{
    m_records.clear();
    m_nSelDevice = -1;
}

void VrDlgCalibratePress::BuildDeviceList()
{
    ClearDataArray();
    // Records are added in rising address order, at most sixteen of them. Gaps in the addresses
    // close up, so with devices at 2 and 5, row 1 is address 5.
    for (int address = kFirstListedAddress; address <= kLastListedAddress; ++address) {
        VrCellDevice device;
        if (!VrDevice::CopyDevice(address, device) || !IsCalibratedDevice(device))
            continue;
        AddRecord(address, device);
    }
    FillDeviceListBox();
}

VrPressData& VrDlgCalibratePress::AddRecord(int address, const VrCellDevice& device)
{
    // Each record has its own allocation, so the returned reference stays valid when the vector
    // grows, until the list is cleared.
    auto record = std::make_unique<VrPressData>();
    record->address = address;
    record->sensorSerial = device.m_nSensorSN;
    m_records.push_back(std::move(record));
    return *m_records.back();
}

void VrDlgCalibratePress::FillDeviceListBox()
{
    auto* list = GetDlgItemAs<QListWidget>(IdDeviceList);
    if (!list)
        return;
    // Without this, clearing and refilling the list would fire the selection handler and change
    // m_nSelDevice halfway through.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const auto& record : m_records)
        list->addItem(QString::asprintf(CalText(TxtDeviceLine).toUtf8().constData(),
                                        static_cast<unsigned long long>(record->sensorSerial)));
    if (!m_records.empty()) {
        list->setCurrentRow(0);
        m_nSelDevice = 0;
    }
}

void VrDlgCalibratePress::OnSensorChecked(float upperLimit)
{
    m_fUpperLimit = upperLimit;
    EnableControls(true);
    m_byRangeCode = calibratepress::RangeCode(m_fUpperLimit, m_byRangeCode);
    // The format takes two integers, the range code first and the device index second; a
    // translation must keep that order.
    SetDlgItemText(IdRangeText,
                   QString::asprintf(CalText(TxtRangeLine).toUtf8().constData(), m_byRangeCode, m_nDevIndex.load()));
    // Zeroed before FillDataList, so that the grid and the classification both start from the
    // empty table.
    std::fill(std::begin(m_standard), std::end(m_standard), 0.0f);
    FillDataList();
    SetTimer(kAirTimer, kAirTimerMs);
}

// --- the grid and the point ---

void VrDlgCalibratePress::FillDataList()
{
    // Without a selected device nothing below runs, and the grid, m_nPointCount and m_table keep
    // their previous values.
    if (m_nSelDevice < 0 || m_nSelDevice > kLastListedAddress || m_nSelDevice >= ListedDevices())
        return;
    auto* grid = GetDlgItemAs<QTableWidget>(IdGrid);
    auto* index = GetDlgItemAs<QComboBox>(IdIndex);
    auto* counts = GetDlgItemAs<QComboBox>(IdPointCount);
    if (!grid || !index || !counts)
        return;
    // An empty combo box reports -1, which counts as the first row. Row 3 stands for kMinPoints +
    // 3 points.
    const int points = std::max(counts->currentIndex(), 0) + kMinPoints;
    const VrPressData& record = *m_records[static_cast<std::size_t>(m_nSelDevice)];
    grid->setRowCount(points);
    for (int k = 0; k < points; ++k) {
        const QString texts[] = {QString::number(k + 1), QString::asprintf("%.3f", m_standard[k]),
                                 QString::asprintf("%.6f", record.upTravel[k]),
                                 QString::asprintf("%.6f", record.downTravel[k])};
        for (int c = 0; c < 4; ++c)
            grid->setItem(k, c, new QTableWidgetItem(texts[c]));
    }
    // Rebuilding the list loses its selection, so m_nCurPoint must already be right when this
    // function is called; it is selected again below.
    index->clear();
    for (int k = 1; k <= points; ++k)
        index->addItem(CalText(TxtPointPrefix) + QString::asprintf("%02d", k));
    index->setCurrentIndex(m_nCurPoint);
    m_nPointCount = points;
    // The class depends on both the pressures and the count. A change to either has to come
    // through here before a read uses m_table.
    m_table = ClassifyStandardTable(m_standard, m_nPointCount);
}

void VrDlgCalibratePress::SetHint(int direction, int pointNumber)
{
    m_hint.SetText(Formatted(direction == DownTravel ? TxtHintDown : TxtHintUp, pointNumber));
}

void VrDlgCalibratePress::SelectIndexCombo(int point)
{
    if (auto* index = GetDlgItemAs<QComboBox>(IdIndex))
        index->setCurrentIndex(point);
}

void VrDlgCalibratePress::SelectDeviceLine(int line)
{
    if (auto* list = GetDlgItemAs<QListWidget>(IdDeviceList)) {
        // Selects the line without the selection handler, so the grid is not refilled. A caller
        // that wants the new device's readings shown calls FillDataList itself.
        const QSignalBlocker quiet(list);
        list->setCurrentRow(line);
    }
    m_nSelDevice = line;
}

bool VrDlgCalibratePress::NoReturn() const
{
    const auto* box = GetDlgItemAs<QCheckBox>(IdNoReturn);
    return box && box->isChecked();
}

void VrDlgCalibratePress::EnableControls(bool enable)
{
    // The travel radio buttons and the device list are not in this set, so the user can still
    // change direction or device while a job runs.
    for (int id : {IdRead, IdDownload, IdClean, IdPointCount, IdIndex, IdSetPressure, IdOpen, IdSave})
        EnableButton(id, enable ? TRUE : FALSE);
    if (!kEarlierBuild)
        EnableButton(IdNoReturn, enable ? TRUE : FALSE);
}

void VrDlgCalibratePress::OnCbnSelchangePointCount()
{
    auto* counts = GetDlgItemAs<QComboBox>(IdPointCount);
    if (!counts)
        return;
    const int chosen = counts->currentIndex();
    if (chosen != m_nAcceptedPointCount) {
        const int answer = platform::MessageBox(GetSafeHwnd(), CalText(TxtPointCountQuestion), QString(),
                                                MB_YESNO | MB_ICONQUESTION);
        if (answer == IDNO) {
            // m_nAcceptedPointCount still holds the last agreed row, so refusing puts the combo
            // box back and leaves the readings alone.
            counts->setCurrentIndex(m_nAcceptedPointCount);
            return;
        }
    }
    m_nAcceptedPointCount = chosen;
    for (auto& record : m_records)
        record->ClearPoints();
    // The new count may be smaller than the old point number, so the point goes back to the first
    // before FillDataList selects it in the shorter list.
    m_nCurPoint = 0;
    FillDataList();
    BackToFirstPoint();
}

void VrDlgCalibratePress::BackToFirstPoint()
{
    SelectIndexCombo(0);
    m_nCurPoint = 0;
    SetHint(UpTravel, 1);
    m_nDirection = UpTravel;
    if (auto* up = GetDlgItemAs<QRadioButton>(IdUpTravel))
        up->setChecked(true);
}

void VrDlgCalibratePress::OnCbnSelchangeIndex()
{
    auto* index = GetDlgItemAs<QComboBox>(IdIndex);
    if (!index)
        return;
    // An empty list reports -1; the clamp keeps m_nCurPoint usable as an index into m_standard.
    m_nCurPoint = std::max(index->currentIndex(), 0);
    SetHint(m_nDirection, m_nCurPoint + 1);
}

void VrDlgCalibratePress::OnLbnSelchangeDeviceList()
{
    auto* list = GetDlgItemAs<QListWidget>(IdDeviceList);
    if (!list)
        return;
    m_nSelDevice = list->currentRow();
    // With nothing selected the row is -1, which passes this test; FillDataList then returns
    // without touching the grid.
    if (m_nSelDevice < ListedDevices())
        FillDataList();
}

void VrDlgCalibratePress::OnBnClickedClean()
{
    const int answer =
        platform::MessageBox(GetSafeHwnd(), CalText(TxtCleanQuestion), QString(), MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO)
        return;
    // Clears the listed devices' points only; m_standard is untouched, so the user need not enter
    // the pressures again.
    for (auto& record : m_records)
        record->ClearPoints();
    FillDataList();
    BackToFirstPoint();
}

void VrDlgCalibratePress::OnBnClickedSetPressure()
{
    if (auto* index = GetDlgItemAs<QComboBox>(IdIndex))
        m_nCurPoint = std::max(index->currentIndex(), 0);
    const int count = std::max(GetDlgItemAs<QComboBox>(IdPointCount)->currentIndex(), 0) + kMinPoints;
    VrSetStandardPressure dialog(m_standard, count, this);
    if (dialog.DoModal() != IDOK)
        return;
    float values[kMaxPoints];
    dialog.Values(values);
    TakeStandardPressures(values, count);
}

void VrDlgCalibratePress::TakeStandardPressures(const float (&values)[kMaxPoints], int count)
{
    // All kMaxPoints values are taken over, including those beyond the chosen count.
    // Classification looks only at the first m_nPointCount of them.
    std::copy(std::begin(values), std::end(values), std::begin(m_standard));
    if (auto* counts = GetDlgItemAs<QComboBox>(IdPointCount))
        counts->setCurrentIndex(count - kMinPoints);
    // Writes the pressure column directly because FillDataList returns early when no device is
    // selected. Rows beyond the grid are skipped.
    if (auto* grid = GetDlgItemAs<QTableWidget>(IdGrid))
        for (int k = 0; k < kMaxPoints && k < grid->rowCount(); ++k)
            grid->setItem(k, 1, new QTableWidgetItem(QString::asprintf("%.3f", m_standard[k])));
    FillDataList();
}

void VrDlgCalibratePress::OnBnClickedNoReturnData()
{
    auto* box = GetDlgItemAs<QCheckBox>(IdNoReturn);
    if (!box)
        return;
    const int answer =
        platform::MessageBox(GetSafeHwnd(), CalText(TxtNoReturnQuestion), QString(), MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO) {
        // The box has already changed when this handler runs, so refusing flips it back.
        box->setChecked(!box->isChecked());
        return;
    }
    EnableButton(IdDownTravel, box->isChecked() ? FALSE : TRUE);
}

// --- the read pass ---

void VrDlgCalibratePress::OnBnClickedRead()
{
    if (m_nDevIndex < 0)
        return;
    // The earlier build lets each device's reading refuse the table instead.
    if (!kEarlierBuild && m_table.kind == KindInvalid) {
        platform::MessageBox(GetSafeHwnd(), CalText(TxtTableInvalid), QString(), MB_OK);
        return;
    }
    if (m_jobs.IsRunning(SlotRead))
        return;
    // Asks about auto-saving only at the first read after a reset; ResetPage sets the counter back
    // to 0.
    if (m_nReadClicks == 0)
        AskAutoSave();
    ++m_nReadClicks;
    EnableControls(false);

    // The worker gets its own copy of what it needs and so never reads m_records or the controls.
    // Each device carries its record index, which comes back with its mean.
    Pass pass;
    for (int i = 0; i < ListedDevices(); ++i)
        pass.devices.push_back({i, m_records[static_cast<std::size_t>(i)]->address});
    pass.standard = m_standard[m_nCurPoint];
    pass.side = SideByte(pass.standard, m_nDirection);
    pass.reference = ReferencePressure(m_standard, m_table, pass.side);
    pass.tableInvalid = m_table.kind == KindInvalid;
    // Frozen because the radio buttons stay usable during the pass: a click then changes
    // m_nDirection, but the means still go to the travel that was actually read.
    m_passPoint = m_nCurPoint;
    m_passDirection = m_nDirection;
    m_passNoReturn = NoReturn();

    // No new air-source reading is asked for while the pass runs; one under way ends first.
    KillTimer(kAirTimer);
    m_jobs.Start(SlotRead, [this, pass](device::PageConversation& talk) { ReadPoints(talk, pass); });
}

void VrDlgCalibratePress::OnDeviceInPass(int record)
{
    if (record < ListedDevices())
        SelectDeviceLine(record);
}

void VrDlgCalibratePress::OnPointStored(int i, float mean)
{
    // The index was taken when the pass began, so it is checked against the list as it stands now.
    if (i >= ListedDevices())
        return;
    VrPressData& record = *m_records[static_cast<std::size_t>(i)];
    const int point = m_passPoint;
    // Grid columns are 0 number, 1 pressure, 2 up-travel and 3 down-travel. With no return, the
    // up-travel mean also fills the down-travel reading, and column 3 shows it at the next
    // FillDataList.
    int column = 2;
    if (m_passDirection == DownTravel) {
        record.downTravel[point] = mean;
        column = 3;
    } else {
        record.upTravel[point] = mean;
        if (m_passNoReturn)
            record.downTravel[point] = mean;
    }
    // The grid shows one device at a time; means of other devices are stored without being drawn.
    if (i == m_nSelDevice)
        if (auto* grid = GetDlgItemAs<QTableWidget>(IdGrid); grid && point < grid->rowCount())
            grid->setItem(point, column, new QTableWidgetItem(QString::asprintf("%.6f", mean)));
}

void VrDlgCalibratePress::OnPointsRead()
{
    if (!m_records.empty())
        SelectDeviceLine(0);
    // Computed from the frozen pass values, not from the current selection, which the user may
    // have changed meanwhile.
    const Step next = NextStep(m_passPoint, m_passDirection, m_nPointCount, m_passNoReturn);
    m_nCurPoint = next.point;
    m_nDirection = next.direction;
    SetHint(next.direction, next.point + 1);
    // The first device is shown again, with its own readings.
    FillDataList();
    SelectIndexCombo(next.point);
    if (auto* radio = GetDlgItemAs<QRadioButton>(next.direction == DownTravel ? IdDownTravel : IdUpTravel))
        radio->setChecked(true);
    // Write errors of the auto-save are not reported: the pass itself went well.
    if (m_autoSaveOn)
        SaveDataFile(m_autoSaveFile);
}

void VrDlgCalibratePress::OnDownloadLine(int line)
{
    // Only the list moves: the grid keeps showing the selected device.
    auto* list = GetDlgItemAs<QListWidget>(IdDeviceList);
    if (list && line < list->count()) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(line);
    }
}

void VrDlgCalibratePress::OnJobEnded(bool restartClock)
{
    EnableControls(true);
    // A download moved the list's selection alone: it shows the selected device again.
    if (auto* list = GetDlgItemAs<QListWidget>(IdDeviceList); list && m_nSelDevice < list->count()) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(m_nSelDevice);
    }
    if (restartClock)
        SetTimer(kAirTimer, kAirTimerMs);
}

// --- the air-source monitor (UI side) ---

LRESULT VrDlgCalibratePress::OnTimer(WPARAM, LPARAM)
{
    // The limit is read only when a monitor starts, so a changed setting takes effect with the
    // next monitor, not the running one.
    if (!m_jobs.IsRunning(SlotAir)) {
        const double limit = VrSetting().GetAirStable();
        m_fAirStable = static_cast<float>(limit);
        m_airReadings = 0;
        // The limit is captured by value, so the worker does not read a member that belongs to the
        // UI thread.
        m_jobs.Start(SlotAir, [this, limit = m_fAirStable](device::PageConversation& talk) {
            MonitorAirSource(talk, limit);
        });
    }
    // Set on each tick, whether the monitor is new or already running: this is what asks it for a
    // reading.
    m_airEvent.Set();
    return 0;
}

void VrDlgCalibratePress::OnAirSourceState(bool stable, int readings, float maximum)
{
    m_airReadings = readings;
    m_airMaximum = maximum;
    const AirLampView view = ViewAirState(stable, readings, m_bWaitingShown);
    QString text = CalText(view.textId);
    if (view.withMaximum)
        text += QString::asprintf(" Max:%f", static_cast<double>(maximum));
    SetDlgItemText(IdAirText, text);
    if (view.beep)
        platform::Beep(4200, 300);
    SetLampBitmap(view.stableLamp);
}

void VrDlgCalibratePress::SetLampBitmap(bool stable)
{
    if (auto* lamp = GetDlgItemAs<QLabel>(IdAirLamp)) {
        lamp->setPixmap(Lamp(stable));
        // Also kept as a property, so the lamp's state can be read without examining its pixels.
        lamp->setProperty("stable", stable);
    }
}
