/*
 * Runs the linearisation page for one-sensor and two-sensor devices: it edits a list of target and
 * measured points and starts jobs that write, read or restore the device's table. The handlers
 * take the current device, copy the list and choices into an order, and pass it with a Protocol to
 * a job in the write or read slot. A third slot reads the access bytes of the guarded type.
 * Buttons come back through EnableButtonsUnlessLocked, which waits until no slot runs and then
 * applies the access lock. Device, mode, sensor and access bytes are page members, and jobs are
 * given copies of them.
 */
#include "VrPTLinerReviseDlg.h"

#include "LinerIds.h"
#include "LinerTexts.h"

#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "global/TypedNumber.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

using namespace liner;

namespace {

// Shown when Write Revise finds fewer than two points; a fixed text of the page, not looked up.
const QString kTooFewPoints = QStringLiteral("点数不够");

QString Cell(const QTableWidget& list, int row, int column)
{
    const QTableWidgetItem* item = list.item(row, column);
    return item ? item->text() : QString();
}

// Reuses an existing item; a new one belongs to the list once it is set.
void SetCell(QTableWidget& list, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = list.item(row, column))
        item->setText(text);
    else
        list.setItem(row, column, new QTableWidgetItem(text));
}

// Rewrites column 0 from 1 upward: after row 2 of four is removed, 1, 3, 4 becomes 1, 2, 3.
void Renumber(QTableWidget& list)
{
    for (int row = 0; row < list.rowCount(); ++row)
        SetCell(list, row, 0, QString::number(row + 1));
}

} // namespace

VrPTLinerReviseDlg::VrPTLinerReviseDlg(bool twoSensors, QWidget* parent)
    : CExcelPasteDlg(IDD, parent), m_twoSensors(twoSensors)
{
}

VrPTLinerReviseDlg::~VrPTLinerReviseDlg()
{
    // The jobs capture this, so they must stop before the window and the members are destroyed.
    StopAllJobs();
    DestroyWindow();
}

void VrPTLinerReviseDlg::OnDestroy()
{
    StopAllJobs();
    CExcelPasteDlg::OnDestroy();
}

BOOL VrPTLinerReviseDlg::OnInitDialog()
{
    CExcelPasteDlg::OnInitDialog();
    QTableWidget& list = List();
    list.setColumnCount(3);
    QObject::connect(&list, &QTableWidget::cellClicked, this, [this](int, int) { OnClickPointList(); });
    Localize();
    return TRUE;
}

bool VrPTLinerReviseDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return CExcelPasteDlg::OnMessage(message, wParam, lParam, result);
}

bool VrPTLinerReviseDlg::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrPTLinerReviseDlg> table[] = {
        {IdWrite, BN_CLICKED, &VrPTLinerReviseDlg::OnBtnWriteRevise},
        {IdAdd, BN_CLICKED, &VrPTLinerReviseDlg::OnBtnAddPoint},
        {IdModify, BN_CLICKED, &VrPTLinerReviseDlg::OnBtnModifyPoint},
        {IdDelete, BN_CLICKED, &VrPTLinerReviseDlg::OnBtnDeletePoint},
        {IdRestore, BN_CLICKED, &VrPTLinerReviseDlg::OnBtnRestoreDefault},
        {IdRead, BN_CLICKED, &VrPTLinerReviseDlg::OnBtnReadRevise},
        {IdMode, CBN_SELCHANGE, &VrPTLinerReviseDlg::OnSelChangeReviseMode},
    };
    return platform::RunCommandTable(this, table, id, code) || CExcelPasteDlg::OnCommandTable(id, code);
}

// Only the two-sensor build takes pasted rows; on the other Ctrl+V adds nothing.
LRESULT VrPTLinerReviseDlg::OnMsgExcelPaste(WPARAM, LPARAM)
{
    // Pasted rows are ignored while a job runs in any slot, the access read included, so the list
    // does not change under a job.
    if (m_twoSensors && !m_jobs.Any())
        CopyDataToList(List());
    return 0;
}

QTableWidget& VrPTLinerReviseDlg::List() const
{
    // The result is dereferenced untested, so the window and its template must exist. Localize
    // therefore tests the window handle before it comes here.
    return *GetDlgItemAs<QTableWidget>(IdPointList);
}

void VrPTLinerReviseDlg::Localize()
{
    if (!GetSafeHwnd())
        return;
    setWindowTitle(LinerText(TxtCaption));
    const std::pair<int, int> texts[] = {
        {IdWrite, TxtWrite},   {IdRestore, TxtRestore},   {IdRead, TxtRead},     {IdCountLabel, TxtCount},
        {IdTargetLabel, TxtTarget}, {IdMeasuredLabel, TxtMeasured}, {IdModeLabel, TxtMode}, {IdAdd, TxtAdd},
        {IdModify, TxtModify}, {IdDelete, TxtDelete},
    };
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, LinerText(text));
    List().setHorizontalHeaderLabels({LinerText(TxtIndex), LinerText(TxtTarget), LinerText(TxtMeasured)});
    if (auto* mode = GetDlgItemAs<QComboBox>(IdMode)) {
        // Clearing drops the selection, so it is set again from m_mode, the mode stored by the
        // last write or read.
        mode->clear();
        mode->addItem(LinerText(TxtModeValues));
        mode->addItem(LinerText(TxtModeCurrents));
        mode->setCurrentIndex(m_mode);
    }
    if (!m_twoSensors)
        return;
    SetDlgItemText(IdSensorLabel, LinerText(TxtChooseSensor));
    if (auto* sensor = GetDlgItemAs<QComboBox>(IdSensor)) {
        sensor->clear();
        sensor->addItem(LinerText(TxtFirstSensor));
        if (HasSecondSensor())
            sensor->addItem(LinerText(TxtSecondSensor));
        // With the second sensor remembered (1) and just one entry listed, the smaller value 0 is
        // taken, so the box still has a selection.
        sensor->setCurrentIndex(std::min(m_sensor, sensor->count() - 1));
    }
}

// A device of type 0xE635 whose product type is 'x' has one sensor.
bool VrPTLinerReviseDlg::HasSecondSensor() const
{
    // With no device chosen there is no type to judge by, and both sensors are offered.
    if (m_nDevIndex < 0)
        return true;
    return !(m_typeCode == kAccessGuardedType && m_productType == kSingleSensorProductType);
}

// Refreshes the index, type code and product type that choose the protocol, the sensor list and
// the access rule. Without a device, or when the copy fails, the two type fields keep their former
// values.
void VrPTLinerReviseDlg::TakeDevice()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    VrCellDevice device;
    if (m_nDevIndex < 0 || !VrDevice::CopyDevice(m_nDevIndex, device))
        return;
    m_typeCode = device.m_wTypeCode;
    m_productType = device.m_wProductType;
}

liner::Protocol VrPTLinerReviseDlg::Protocol() const
{
    // The member function hides the class name inside this class, hence the liner:: prefix.
    return m_twoSensors ? liner::Protocol::TwoSensors() : liner::Protocol::OneSensor(m_typeCode);
}

bool VrPTLinerReviseDlg::IsGuardedType() const
{
    return m_twoSensors && m_typeCode == kAccessGuardedType;
}

bool VrPTLinerReviseDlg::IsAccessLocked() const
{
    // On other types the access bytes are not looked at, so they cannot lock the page.
    return IsGuardedType() && AccessLocked(m_access1, m_access2);
}

// --- page hooks ---

void VrPTLinerReviseDlg::OnPageRefresh()
{
    Localize();
    TakeDevice();
    StartAccessRead();
}

void VrPTLinerReviseDlg::OnPageActive()
{
    TakeDevice();
    StartAccessRead();
    // Comes after TakeDevice because the sensor entries depend on the type just taken.
    Localize();
    // Does nothing while the access read started above is running; OnJobEnded then repeats the
    // call.
    EnableButtonsUnlessLocked();
}

// Another device of the same type chosen in the tree: jobs for the one before stop, and the page
// works on the new one.
void VrPTLinerReviseDlg::OnPageSelected()
{
    OnPageStop();
    // These values count as not locked, since AccessLocked needs a first byte of 1. The former
    // device's bytes must not decide for the new one, whose own are requested by OnPageRefresh.
    m_access1 = 0;
    m_access2 = 0xFF;
    OnPageRefresh();
}

void VrPTLinerReviseDlg::OnPageStop()
{
    StopAllJobs();
    PageUnLock();
    SetProgress(0);
    TakeDevice();
    EnableButtonsUnlessLocked();
}

void VrPTLinerReviseDlg::OnPageDeActive()
{
    // A lock left over without a write or read is dropped here, so the question below appears just
    // for a running write or read.
    if (!IsBusy())
        PageUnLock();
    if (IsLock()) {
        const int answer = platform::MessageBox(GetSafeHwnd(), LinerLeaveQuestion(), QString(), MB_YESNO | MB_ICONQUESTION);
        if (answer == IDYES)
            OnPageStop();
        else if (IsBusy())
            PageLock(); // the tab control keeps the page; a job that ended meanwhile leaves it free
    }
    if (!IsLock())
        OnPageStop();
}

void VrPTLinerReviseDlg::OnPageLocalize()
{
    Localize();
}

BOOL VrPTLinerReviseDlg::IsBusy()
{
    // The access read is left out: leaving the page while it alone runs asks nothing and stops it.
    return m_jobs.IsRunning(SlotWrite) || m_jobs.IsRunning(SlotRead);
}

void VrPTLinerReviseDlg::OnJobEnded(int)
{
    // The slot number is not needed, because the test covers all slots: a write that ends while
    // the access read still runs leaves the buttons as they are.
    EnableButtonsUnlessLocked();
}

void VrPTLinerReviseDlg::EnableButtons(bool enable)
{
    for (int id : kButtons)
        EnableButton(id, enable);
    // The one-sensor template has no sensor list, hence the lookup first.
    for (int id : kChoiceLists)
        if (GetDlgItem(id))
            EnableButton(id, enable);
}

// The buttons come back once no job runs, unless the device forbids writing.
void VrPTLinerReviseDlg::EnableButtonsUnlessLocked()
{
    if (m_jobs.Any())
        return;
    EnableButtons(true);
    // Everything is enabled first and the six buttons are then disabled again, so the mode and
    // sensor lists stay usable on a locked device.
    if (IsAccessLocked())
        for (int id : kButtons)
            EnableButton(id, FALSE);
}

void VrPTLinerReviseDlg::StopAllJobs()
{
    m_jobs.StopAll();
}

int VrPTLinerReviseDlg::ListIndex(int id) const
{
    const auto* box = GetDlgItemAs<QComboBox>(id);
    // A missing box counts as the first entry; a box without a selection gives -1.
    return box ? box->currentIndex() : 0;
}

void VrPTLinerReviseDlg::Say(int textId)
{
    platform::MessageBox(GetSafeHwnd(), LinerText(textId));
}

// --- the point list ---

void VrPTLinerReviseDlg::OnBtnAddPoint()
{
    SetDlgItemText(IdCount, QString());
    const QString target = GetDlgItemText(IdTarget);
    const QString measured = GetDlgItemText(IdMeasured);
    if (target.isEmpty() || measured.isEmpty())
        return;
    InsertLinerData(target, measured, List());
}

void VrPTLinerReviseDlg::OnBtnModifyPoint()
{
    const QString target = GetDlgItemText(IdTarget);
    const QString measured = GetDlgItemText(IdMeasured);
    if (target.isEmpty() || measured.isEmpty())
        return;
    QTableWidget& list = List();
    const int row = list.currentRow();
    if (row < 0 || row >= list.rowCount())
        return;
    // Read as float like the cells in Rows, so equal texts give equal numbers in the order check;
    // reading one side as double could make 0.1 differ from 0.1.
    const std::optional<float> t = ReadTypedNumber<float>(target);
    const std::optional<float> m = ReadTypedNumber<float>(measured);
    const auto rows = Rows();
    // A cell without a number in any row, the chosen one included, refuses the change, because the
    // order cannot be judged.
    if (!t || !m || !rows || !ModifyKeepsOrder(*rows, row, *t, *m)) {
        Say(TxtInputError);
        return;
    }
    // The text is stored as typed, not reformatted from the parsed number.
    SetCell(list, row, 1, target);
    SetCell(list, row, 2, measured);
}

void VrPTLinerReviseDlg::OnBtnDeletePoint()
{
    SetDlgItemText(IdCount, QString());
    QTableWidget& list = List();
    const int row = list.currentRow();
    if (row < 0 || row >= list.rowCount())
        return;
    list.removeRow(row);
    Renumber(list);
}

void VrPTLinerReviseDlg::OnClickPointList()
{
    const QTableWidget& list = List();
    const int row = list.currentRow();
    // No current row gives -1, and the input fields then keep their content.
    if (row < 0)
        return;
    SetDlgItemText(IdTarget, Cell(list, row, 1));
    SetDlgItemText(IdMeasured, Cell(list, row, 2));
}

// The rows as numbers; nullopt when a cell holds no number.
std::optional<std::vector<std::pair<double, double>>> VrPTLinerReviseDlg::Rows() const
{
    const QTableWidget& list = List();
    std::vector<std::pair<double, double>> rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        const auto t = ReadTypedNumber<float>(Cell(list, row, 1));
        const auto m = ReadTypedNumber<float>(Cell(list, row, 2));
        if (!t || !m)
            return std::nullopt;
        rows.emplace_back(*t, *m);
    }
    return rows;
}

// --- the device's table ---

void VrPTLinerReviseDlg::OnBtnWriteRevise()
{
    SetDlgItemText(IdCount, QString());
    if (GetDlgItemText(IdTarget).isEmpty() || GetDlgItemText(IdMeasured).isEmpty())
        return;
    // Taken again at the click, so that the protocol and the access check in StartWrite follow the
    // device chosen now.
    TakeDevice();
    if (List().rowCount() < 2) {
        platform::MessageBox(GetSafeHwnd(), kTooFewPoints);
        return;
    }
    const auto rows = Rows();
    if (!rows) {
        Say(TxtInputError);
        return;
    }
    m_mode = ListIndex(IdMode);
    m_sensor = m_twoSensors ? ListIndex(IdSensor) : 0;
    // Also catches -1, a mode box without a selection, so no job starts with an unknown mode.
    if (m_mode != kModeValues && m_mode != kModeCurrents)
        return;
    StartWrite({*rows, m_sensor, m_mode, false, false});
}

void VrPTLinerReviseDlg::OnBtnRestoreDefault()
{
    SetDlgItemText(IdCount, QString());
    TakeDevice();
    m_sensor = m_twoSensors ? ListIndex(IdSensor) : 0;
    WriteOrder order;
    // Sixteen points from -200 to 850 with target equal to measured, a table that corrects
    // nothing. The list on the page is not consulted.
    for (float v : kDefaultTable)
        order.rows.emplace_back(v, v);
    order.sensor = m_sensor;
    // Fixed whatever the mode list shows, since the default numbers are values and not loop
    // currents; m_mode stays unchanged.
    order.mode = kModeValues;
    order.readBack = m_twoSensors;
    StartWrite(std::move(order));
}

void VrPTLinerReviseDlg::StartWrite(WriteOrder order)
{
    // Set here for both callers, so neither Write nor Restore can leave out the access check on a
    // guarded type.
    order.checkAccess = IsGuardedType();
    order.access = {m_access1, m_access2};
    const liner::Protocol protocol = Protocol();
    // Order and protocol are copied into the job, so later edits or another device choice do not
    // alter a write under way.
    StartJob(SlotWrite, [this, order = std::move(order), protocol](device::PageConversation& talk) {
        WriteTable(talk, order, protocol);
    });
}

void VrPTLinerReviseDlg::OnBtnReadRevise()
{
    for (int id : {IdCount, IdTarget, IdMeasured})
        SetDlgItemText(id, QString());
    // The old points go before the job starts, so they cannot be taken for those of the device or
    // sensor now chosen.
    List().setRowCount(0);
    TakeDevice();
    m_mode = ListIndex(IdMode);
    m_sensor = m_twoSensors ? ListIndex(IdSensor) : 0;
    // The one-sensor devices give their values as they hold them, whatever the mode.
    const ReadOrder order{m_sensor, m_twoSensors && m_mode == kModeCurrents};
    const liner::Protocol protocol = Protocol();
    StartJob(SlotRead, [this, order, protocol](device::PageConversation& talk) { ReadTable(talk, order, protocol); });
}

void VrPTLinerReviseDlg::OnSelChangeReviseMode()
{
    // The read empties the list, so on two-sensor pages points not yet written are lost with a
    // change of mode. With one sensor the mode does not affect what is read, and the list stays.
    if (m_twoSensors)
        OnBtnReadRevise();
}

void VrPTLinerReviseDlg::StartAccessRead()
{
    if (!IsGuardedType())
        return;
    // The job starts from copies of the access bytes; mutable lets ReadAccess work on them as
    // changeable variables, apart from the page's members.
    StartJob(SlotAccess, [this, first = m_access1, second = m_access2](device::PageConversation& talk) mutable {
        ReadAccess(talk, first, second);
    });
}
