/*
 * Runs the special commands page from its opening to its end. Opening it prepares the lists, takes
 * the current device and starts a read; the record a job leaves comes back through ShowJobResult,
 * which stores it in m_record before the rows are drawn from it. OnJobEnded then frees the
 * controls and, in the user-unit build, starts the timer whose ticks read the user value between
 * jobs. Stopping the page ends the timer and the jobs and puts controls, lock and progress back.
 */
#include "VrDlgSpecialCommand.h"

#include "PTSpecInput.h"
#include "PTSpecTexts.h"
#include "PTSpecView.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "fieldlink/LevelPressureOffsets.h"
#include "global/NumberCheck.h"
#include "global/UnitSubsets.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>

using namespace ptspec;

namespace {

// Switched by EnableButtons in both builds.
constexpr int kCommonButtons[] = {IdSetLcd, IdSetLocal, IdRestoreFactory, IdRestoreRange,
                                  IdRestorePvZero, IdSetSmallSignal, IdSaveDefault};
constexpr int kUserUnitButtons[] = {IdSetTable, IdSetUserUnit, IdSetMode, IdSetPoints};
// The display build switches its lists and edits together with the buttons, so its input stays as
// it is while a job runs.
constexpr int kDisplayCommandControls[] = {IdSetLogo, IdSetDigits, IdSetManufacturer, IdSetCount,
                                           IdLcdList, IdLocalList, IdDigitsList, IdSmallSignal,
                                           IdLogo,    IdManufacturer, IdCount};
// These follow the user-unit mode, not the jobs: they are usable only while the mode is enabled.
constexpr int kUserUnitControls[] = {IdUnitList, IdClassList, IdUnitText, IdEu0, IdEu100};

} // namespace

VrDlgSpecialCommand::VrDlgSpecialCommand(ptspec::Build build, QWidget* parent) : CTablePage(IDD, parent), m_build(build) {}

VrDlgSpecialCommand::~VrDlgSpecialCommand()
{
    // Job callbacks use this page, so the jobs have to end before the window and the members go.
    StopAllJobs();
    DestroyWindow();
}

void VrDlgSpecialCommand::OnDestroy()
{
    // The window can be destroyed before the object is, so the jobs are stopped here as well as in
    // the destructor.
    StopAllJobs();
    CTablePage::OnDestroy();
}

BOOL VrDlgSpecialCommand::OnInitDialog()
{
    CTablePage::OnInitDialog();
    if (!UserUnitBuild())
        m_logoEdit.SubclassDlgItem(IdLogo, this); // 10015 is the user value in the other build
    m_readEvent.Reset();
    TakeDevice();
    Localize();
    PrepareLists();
    return TRUE;
}

bool VrDlgSpecialCommand::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrDlgSpecialCommand> table[] = {
        {WM_TIMER, &VrDlgSpecialCommand::OnTimer},
    };
    // The page's own table is asked first; a message it does not take goes on to the base class.
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrDlgSpecialCommand::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgSpecialCommand> common[] = {
        {IdSetLcd, BN_CLICKED, &VrDlgSpecialCommand::OnSetLcd},
        {IdSetLocal, BN_CLICKED, &VrDlgSpecialCommand::OnSetLocal},
        {IdSetSmallSignal, BN_CLICKED, &VrDlgSpecialCommand::OnSetSmallSignal},
        {IdRestoreRange, BN_CLICKED, &VrDlgSpecialCommand::OnRestoreRange},
        {IdRestorePvZero, BN_CLICKED, &VrDlgSpecialCommand::OnRestorePvZero},
        {IdRestoreFactory, BN_CLICKED, &VrDlgSpecialCommand::OnRestoreFactory},
        {IdSaveDefault, BN_CLICKED, &VrDlgSpecialCommand::OnSaveDefault},
    };
    // The two builds give some ids different controls: each build hears only its own.
    static constexpr platform::CommandEntry<VrDlgSpecialCommand> userUnit[] = {
        {IdSetMode, BN_CLICKED, &VrDlgSpecialCommand::OnSetUserMode},
        {IdSetUserUnit, BN_CLICKED, &VrDlgSpecialCommand::OnSetUserSetup},
        {IdSetPoints, BN_CLICKED, &VrDlgSpecialCommand::OnSetPoints},
        {IdSetTable, BN_CLICKED, &VrDlgSpecialCommand::OnSetTable},
        {IdModeList, CBN_SELCHANGE, &VrDlgSpecialCommand::OnUserUnitModeChange},
        {IdClassList, CBN_SELCHANGE, &VrDlgSpecialCommand::OnUserUnitClassChange},
    };
    static constexpr platform::CommandEntry<VrDlgSpecialCommand> display[] = {
        {IdSetLogo, BN_CLICKED, &VrDlgSpecialCommand::OnSetLogo},
        {IdSetDigits, BN_CLICKED, &VrDlgSpecialCommand::OnSetDigits},
        {IdSetManufacturer, BN_CLICKED, &VrDlgSpecialCommand::OnSetManufacturer},
        {IdSetCount, BN_CLICKED, &VrDlgSpecialCommand::OnSetCount},
    };
    // The shared commands are tried first, then those of the build, then the base class; the first
    // taker ends the search.
    if (platform::RunCommandTable(this, common, id, code))
        return true;
    if (UserUnitBuild() ? platform::RunCommandTable(this, userUnit, id, code)
                        : platform::RunCommandTable(this, display, id, code))
        return true;
    return CTablePage::OnCommandTable(id, code);
}

void VrDlgSpecialCommand::Localize()
{
    setWindowTitle(PTSpecText(TxtCaption));
    // Refilling a list puts it on its first row; the next ShowData selects the device's item
    // again.
    auto fill = [this](int list, std::initializer_list<int> texts) {
        if (auto* box = GetDlgItemAs<QComboBox>(list)) {
            CleanCombo(*box);
            for (int text : texts)
                box->addItem(PTSpecText(text));
            box->setCurrentIndex(0);
        }
    };
    // The order of the texts is the order of the device's codes, because MakeSpecialView uses the
    // code as the row. The user value is code 5, a sixth item that Item accepts only in the
    // user-unit build.
    if (UserUnitBuild())
        fill(IdLcdList, {TxtDispPv, TxtDispSv, TxtDispCurrent, TxtDispPercent, TxtPvCurrent, TxtUserValue});
    else
        fill(IdLcdList, {TxtDispPv, TxtDispSv, TxtDispCurrent, TxtDispPercent, TxtPvCurrent});
    fill(IdLocalList, {TxtLocalDisable, TxtLocalSimple, TxtLocalFull});

    std::vector<std::pair<int, int>> texts = {
        {IdLcdGroup, TxtLcdGroup},
        {IdLcdLabel, TxtType},
        {IdSetLcd, TxtSet},
        {IdLocalGroup, TxtLocalGroup},
        {IdLocalLabel, TxtLocalType},
        {IdSetLocal, TxtSet},
        {IdSmallSignalGroup, TxtSmallSignalGroup},
        {IdSmallSignalLabel, TxtValue},
        {IdSetSmallSignal, TxtSetSmallSignal},
        {IdRestoreRange, TxtRestoreRangeButton},
        {IdRestorePvZero, TxtRestorePvZeroButton},
        {IdRestoreFactory, TxtRestoreFactoryButton},
        {IdSaveDefault, TxtSaveDefaultButton},
    };
    if (UserUnitBuild()) {
        texts.insert(texts.end(), {
            {IdUserGroup, TxtUserUnit},
            {IdUnitLabel, TxtUserUnit},
            {IdUserValueLabel, TxtUserValue},
            {IdModeLabel, TxtUserUnitMode},
            {IdClassLabel, TxtUserUnitClass},
            {IdUnitTextLabel, TxtUserUnitText},
            {IdEu0Label, TxtEu0},
            {IdEu100Label, TxtEu100},
            {IdPointsLabel, TxtTotalPoints},
            {IdSetTable, TxtSet},
            {IdSetUserUnit, TxtSet},
            {IdSetMode, TxtSet},
            {IdSetPoints, TxtSet},
        });
    } else {
        // The empty list only clears the box. The digits are plain numbers that need no
        // translation, and row and digit count are equal, so decimalDigits can be used as the row.
        fill(IdDigitsList, {});
        if (auto* digits = GetDlgItemAs<QComboBox>(IdDigitsList)) {
            for (int i = 0; i <= 4; ++i)
                digits->addItem(QString::number(i));
            digits->setCurrentIndex(0);
        }
        texts.insert(texts.end(), {
            {IdLogoLabel, TxtLogo},
            {IdSetLogo, TxtSet},
            {IdDigitsLabel, TxtDecimalDigits},
            {IdSetDigits, TxtSet},
            {IdManufacturerLabel, TxtManufacturer},
            {IdSetManufacturer, TxtSetManufacturer},
            {IdCountLabel, TxtCount},
            {IdSetCount, TxtSetCount},
        });
    }
    for (const auto& [control, text] : texts) {
        // A Qt group box carries its caption as a title, so it is set apart from the controls that
        // take a window text.
        if (auto* group = GetDlgItemAs<QGroupBox>(control))
            group->setTitle(PTSpecText(text));
        else
            SetDlgItemText(control, PTSpecText(text));
    }
}

// The user-unit build's lists, without a selection until a read shows the device's values.
void VrDlgSpecialCommand::PrepareLists()
{
    // The lists of the display build are filled by Localize.
    if (!UserUnitBuild())
        return;
    auto fill = [this](int id, const QStringList& items) {
        if (auto* box = GetDlgItemAs<QComboBox>(id)) {
            CleanCombo(*box);
            box->addItems(items);
            // Qt selects the first item added to an empty box, so the selection is taken away
            // after the filling, not before.
            box->setCurrentIndex(-1);
        }
    };
    QStringList classes;
    for (const char* text : UnitFamilyStr)
        classes << QString::fromUtf8(text);
    fill(IdClassList, classes);
    fill(IdModeList, {QStringLiteral("Disable"), QStringLiteral("Enable")});
    QStringList points;
    // The list starts at 2 points, so the row is not the count: row 0 is "2" and row 3 is "5".
    // ShowTable therefore looks for the text.
    for (int n = 2; n <= kTablePoints; ++n)
        points << QString::number(n);
    fill(IdPointsList, points);
    SetDlgItemText(IdSmallSignal, QString());
}

// --- page hooks ---

void VrDlgSpecialCommand::TakeDevice()
{
    // Index, type and record belong to one device and are taken together. A negative index means
    // no device, and the user-value timer is then not started.
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    m_typeCode = VrDevice::GetCurDeviceType();
    m_record = VrDevice::GetDeviceRecord(m_nDevIndex);
}

void VrDlgSpecialCommand::OnPageActive()
{
    // Clears the selections left by an earlier device before the new one is taken, so nothing of
    // it shows while the read is under way.
    PrepareLists();
    TakeDevice();
    ShowDisplayRows();
    if (UserUnitBuild()) {
        // A device of product type 1 shows no version line.
        if (auto* version = GetDlgItem(IdVersion))
            version->setVisible(m_record.u16(DevTableOffset::ProductType) != 1);
    }
    StartRead();
}

void VrDlgSpecialCommand::OnPageSelected()
{
    // The work for the former device ends before another is taken. Localize resets list rows, so
    // it has to run before the read whose result selects them.
    OnPageStop();
    if (UserUnitBuild())
        Localize();
    OnPageActive();
}

void VrDlgSpecialCommand::OnPageRefresh()
{
    // No new user-value read should come due while the page is read anew; OnJobEnded starts the
    // timer again after the last job.
    StopUserTimer();
    TakeDevice();
    ShowDisplayRows();
    if (UserUnitBuild())
        Localize();
    StartRead();
}

void VrDlgSpecialCommand::OnPageStop()
{
    // The timer goes first, so that no tick starts a user-value read after the jobs were stopped.
    // Controls, page lock, progress and event are then all put back here, whatever stage a stopped
    // job had reached.
    StopUserTimer();
    StopAllJobs();
    EnableButtons(true);
    if (UserUnitBuild())
        OnUserUnitModeChange();
    PageUnLock();
    SetProgress(0);
    m_readEvent.Reset();
}

void VrDlgSpecialCommand::OnPageDeActive()
{
    // A lock with no job behind it must not hold the user on the page, so it is dropped before the
    // question is considered.
    if (!IsBusy())
        PageUnLock();
    if (IsLock()) {
        if (Ask(TxtLeaveWhileBusy))
            OnPageStop();
        else if (IsBusy())
            PageLock(); // the tab control keeps the page; a job that ended meanwhile leaves it free
    }
    // A user who chose to stay with a running job still has the lock, and timer and jobs go on. In
    // the other cases leaving the page ends them.
    if (!IsLock())
        OnPageStop();
}

void VrDlgSpecialCommand::OnPageLocalize()
{
    Localize();
}

BOOL VrDlgSpecialCommand::IsBusy()
{
    // The periodic user-value read counts as busy too, although it runs apart from the jobs of the
    // buttons.
    return m_jobs.AnyRunning() || m_userValueRead.AnyRunning();
}

void VrDlgSpecialCommand::ShowJobResult(Slot slot, const HartDevTable& record)
{
    // Stored first, because the Show methods called below draw from m_record. Slots without a case
    // of their own only replace the record.
    m_record = record;
    switch (slot) {
    case SlotRead:
        ShowData();
        break;
    case SlotUserMode:
        ShowMode();
        break;
    case SlotUserSetup:
        // ShowUserUnit may enable the unit list whatever the mode is; ShowMode has to follow, so
        // that a disabled mode switches it off again.
        ShowUserUnit();
        ShowMode();
        break;
    case SlotPoints:
    case SlotTable:
        ShowTable();
        break;
    default:
        break;
    }
}

void VrDlgSpecialCommand::OnJobEnded()
{
    // Several slots can be occupied at once, so the controls come back only with the last job. The
    // mode handler runs after EnableButtons and sets the user-unit fields by the selected mode.
    if (!m_jobs.Any()) {
        EnableButtons(true);
        if (UserUnitBuild()) {
            OnUserUnitModeChange();
            StartUserTimer();
        }
    }
}

// Timer 4: a user-value read is due. It starts when no read runs; jobs wait until it is done.
LRESULT VrDlgSpecialCommand::OnTimer(WPARAM, LPARAM)
{
    // A tick that meets a job or an unfinished read is dropped, not queued; a later tick tries
    // again.
    if (m_nDevIndex < 0 || m_userValueRead.AnyRunning() || m_jobs.Any())
        return 0;
    // Set before the start, so that a job beginning in between already sees the read as due. If
    // the start fails it is cleared at once, or jobs would wait for a read that never runs.
    m_readEvent.Set();
    if (!m_userValueRead.Start(0, [this](device::PageConversation& talk) { ReadUserValue(talk); }))
        m_readEvent.Reset();
    return 0;
}

void VrDlgSpecialCommand::StartUserTimer()
{
    if (UserUnitBuild() && m_nDevIndex >= 0)
        SetTimer(kUserValueTimer, kUserValuePeriodMs);
}

void VrDlgSpecialCommand::StopUserTimer()
{
    if (UserUnitBuild())
        KillTimer(kUserValueTimer);
}

// --- showing ---

int VrDlgSpecialCommand::ListIndex(int id) const
{
    auto* box = GetDlgItemAs<QComboBox>(id);
    return box ? box->currentIndex() : -1;
}

ptspec::SpecialView VrDlgSpecialCommand::DeviceView() const
{
    return MakeSpecialView(m_record, m_build);
}

bool VrDlgSpecialCommand::HasDisplayRows() const
{
    return !UserUnitBuild() && (m_typeCode == kTypeE2E1 || m_typeCode == kTypeE2E2);
}

void VrDlgSpecialCommand::ShowDisplayRows()
{
    if (UserUnitBuild())
        return;
    // The rows stay in the dialog for the other device types and are only hidden, so a change of
    // device can bring them back.
    for (int id : kDisplayControls)
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(HasDisplayRows());
}

void VrDlgSpecialCommand::ShowData()
{
    // Draws everything from one copy of the record. A code outside its list arrives as -1 and
    // leaves the box without a selection. In the user-unit build ShowUserUnit again goes before
    // ShowMode, which has the last word on the enabled state when the mode is 0.
    const HartDevTable record = m_record;
    const SpecialView v = MakeSpecialView(record, m_build);
    if (auto* lcd = GetDlgItemAs<QComboBox>(IdLcdList))
        lcd->setCurrentIndex(v.lcdType);
    if (auto* local = GetDlgItemAs<QComboBox>(IdLocalList))
        local->setCurrentIndex(v.localOperation);
    SetDlgItemText(IdSmallSignal, v.smallSignal);
    ShowVersion();
    if (UserUnitBuild()) {
        ShowUserUnit();
        ShowMode();
        ShowTable();
    } else {
        SetDlgItemText(IdLogo, v.logo);
        if (auto* digits = GetDlgItemAs<QComboBox>(IdDigitsList))
            digits->setCurrentIndex(v.decimalDigits);
        ShowCount();
    }
}

void VrDlgSpecialCommand::ShowVersion()
{
    SetDlgItemText(IdVersion, VersionLine(m_record, PTSpecText(TxtSoftwareVersion),
                                          PTSpecText(TxtSensorVersion), PTSpecText(TxtVersionUnknown)));
}

void VrDlgSpecialCommand::ShowCount()
{
    if (!HasDisplayRows())
        return;
    const SpecialView v = MakeSpecialView(m_record, m_build);
    SetDlgItemText(IdCount, QString::number(v.count));
    // The manufacturer row is hidden for a count of exactly 1; 0 and negative counts show it.
    for (int id : kManufacturerRow)
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(v.count != 1);
}

void VrDlgSpecialCommand::ShowUserUnit()
{
    const SpecialView v = MakeSpecialView(m_record, m_build);
    // Kept as raw codes even when no list row matches them, since the selection alone could not
    // give them back.
    m_deviceClass = v.classCode;
    m_deviceUnit = v.unitCode;
    SetDlgItemText(IdUserValue, v.userValue);
    auto* classes = GetDlgItemAs<QComboBox>(IdClassList);
    auto* units = GetDlgItemAs<QComboBox>(IdUnitList);
    const int row = UserClassRow(v.classCode);
    if (classes)
        classes->setCurrentIndex(row);
    SetDlgItemText(IdUnitText, v.unitText);
    for (int id : {IdUserValueUnit, IdEu0Unit, IdEu100Unit})
        SetDlgItemText(id, v.unitName);
    if (units) {
        // Special has no unit table: the list is switched off and the device's text replaces the
        // name set above, even when the unit code is not 0. An ordinary class refills the list. An
        // unknown class, row -1, leaves the list as it was.
        if (row == kSpecialClassRow) {
            units->setEnabled(false);
            for (int id : {IdUserValueUnit, IdEu0Unit, IdEu100Unit})
                SetDlgItemText(id, v.unitText);
        } else if (row >= 0) {
            const CodeTable list = UserUnitList(row);
            CleanCombo(*units);
            for (int i = 0; i < list.count; ++i)
                units->addItem(list.GetStr(i));
            units->setEnabled(true);
            // The box was filled in table order, so the table index of the code is also its row.
            units->setCurrentIndex(list.GetIndexByCode(v.unitCode));
        }
    }
    SetDlgItemText(IdEu0, v.eu0);
    SetDlgItemText(IdEu100, v.eu100);
    m_eu0Shown = v.eu0;
    m_eu100Shown = v.eu100;
}

void VrDlgSpecialCommand::ShowMode()
{
    const HartDevTable record = m_record;
    const SpecialView v = MakeSpecialView(record, m_build);
    // Keeps the code itself, while the view reduces a code other than 0 and 1 to -1. Such a code
    // clears the selection and leaves the enabled state of the unit controls unchanged.
    m_deviceMode = record.u8(PressureOffset::UserUnit);
    if (auto* mode = GetDlgItemAs<QComboBox>(IdModeList))
        mode->setCurrentIndex(v.userMode);
    if (v.userMode == 0 || v.userMode == 1)
        EnableUserUnitControls(v.userMode == 1);
}

void VrDlgSpecialCommand::ShowTable()
{
    const SpecialView v = MakeSpecialView(m_record, m_build);
    // With 5 points the text "5" is found at row 3 and the edits 0 to 4 are enabled. Counts 0 and
    // 1 are not in the list and give no selection.
    if (auto* points = GetDlgItemAs<QComboBox>(IdPointsList))
        points->setCurrentIndex(points->findText(QString::number(v.points)));
    for (int i = 0; i < kTablePoints; ++i) {
        const bool used = i < v.points;
        if (used) {
            SetDlgItemText(XEdit(i), v.x[i]);
            SetDlgItemText(YEdit(i), v.y[i]);
        }
        // Rows past the count are disabled but keep the text they had.
        EnableButton(XEdit(i), used);
        EnableButton(YEdit(i), used);
    }
}

void VrDlgSpecialCommand::EnableUserUnitControls(bool enable)
{
    for (int id : kUserUnitControls)
        EnableButton(id, enable);
}

void VrDlgSpecialCommand::EnableButtons(bool enable)
{
    // The loops treat all device types alike, so the exception for one type has to come after
    // them, or enabling would bring its local operation controls back.
    for (int id : kCommonButtons)
        EnableButton(id, enable);
    if (UserUnitBuild()) {
        for (int id : kUserUnitButtons)
            EnableButton(id, enable);
    } else {
        for (int id : kDisplayCommandControls)
            EnableButton(id, enable);
    }
    // Type E0D1 takes no local operation type.
    if (m_typeCode == kTypeE0D1) {
        EnableButton(IdLocalList, FALSE);
        EnableButton(IdSetLocal, FALSE);
    }
}

void VrDlgSpecialCommand::StopAllJobs()
{
    m_jobs.StopAll();
    m_userValueRead.StopAll();
}

bool VrDlgSpecialCommand::Ask(int textId)
{
    // An answer other than Yes counts as no.
    return platform::MessageBox(GetSafeHwnd(), PTSpecText(textId), QString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void VrDlgSpecialCommand::Say(const QString& text, UINT type)
{
    platform::MessageBox(GetSafeHwnd(), text, QString(), type);
}

// --- the user unit's lists ---

void VrDlgSpecialCommand::OnUserUnitModeChange()
{
    // Enabling fills the unit list for the selected class first and then shows the device's
    // values, which replace the selected class and any typed EU values. Without a selection
    // nothing changes.
    const int mode = ListIndex(IdModeList);
    if (mode == 0) {
        EnableUserUnitControls(false);
    } else if (mode == 1) {
        EnableUserUnitControls(true);
        OnUserUnitClassChange();
        ShowUserUnit();
    }
}

void VrDlgSpecialCommand::OnUserUnitClassChange()
{
    const int row = ListIndex(IdClassList);
    auto* units = GetDlgItemAs<QComboBox>(IdUnitList);
    if (!units)
        return;
    // The units of the former class go in every case, so a unit can never stay selected under a
    // class it does not belong to.
    CleanCombo(*units);
    units->setCurrentIndex(-1);
    if (row >= 0 && row < kSpecialClassRow) {
        units->setEnabled(true);
        const CodeTable list = UserUnitList(row);
        for (int i = 0; i < list.count; ++i)
            units->addItem(list.GetStr(i));
        // Adding items selected the first one; it is cleared so that a unit of the new class has
        // to be chosen on purpose.
        units->setCurrentIndex(-1);
    } else if (row == kSpecialClassRow) {
        units->setEnabled(false);
    }
    // Picking the class the device already has brings back its unit, text and EU values. The row
    // is checked first, because without a selection there is no class code to compare.
    if (row >= 0 && UserClassCode(row) == DeviceView().classCode)
        ShowUserUnit();
}
