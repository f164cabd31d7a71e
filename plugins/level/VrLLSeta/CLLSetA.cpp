/*
 * Runs the setup page on the UI thread: it fills the controls from a device record, checks typed
 * values and turns the user's edits into a list of writes. A read job posts records to ShowData,
 * which keeps the record in m_record and the texts and codes derived from it in m_shown. Apply
 * compares the controls with m_shown through PlanSetupWrite and passes the result to StartWrite.
 * Apply is disabled while a job runs; it comes back when the last job ends or the page stops. Jobs
 * capture the page, so they are stopped before the page or its device goes away.
 */
#include "CLLSetA.h"

#include "SetupIds.h"
#include "SetupTemplate.h"
#include "SetupTexts.h"

#include "base/Edition.h"
#include "device/VrDevice.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace llsetup;

namespace {

// The labels that name the ten values in a message, in TextField order.
constexpr int kTextLabels[TextFieldCount] = {IdLengthLabel,        IdWeightLabel,        IdVolumeLabel,
                                             IdRateLabel,          IdLevelOffsetLabel,   IdProcessOffsetLabel,
                                             IdElectronicsOffsetLabel, IdRodLengthLabel, IdInputFilterLabel,
                                             IdTrendIntervalLabel};

// Has to name the same fields for which RangeOf gives a range: CheckEditRange dereferences that
// range without testing it.
constexpr TextField kRangedFields[] = {FieldInputFilter, FieldElectronicsOffset, FieldTrendInterval};

} // namespace

CLLSetA::CLLSetA(QWidget* parent) : CTablePage(IDD, parent) {}

// The jobs end first because their bodies use this object. The filters come off before the window
// is destroyed, as a late FocusOut could otherwise start a range check and open a message box
// during teardown.
CLLSetA::~CLLSetA()
{
    StopJobs();
    for (TextField field : kRangedFields)
        if (QWidget* edit = GetDlgItem(kTextEdits[field]))
            edit->removeEventFilter(this);
    DestroyWindow();
}

// The window can be destroyed before the object is, so the jobs are stopped here too, while the
// controls they report to still exist.
void CLLSetA::OnDestroy()
{
    StopJobs();
    CTablePage::OnDestroy();
}

BOOL CLLSetA::OnInitDialog()
{
    CTablePage::OnInitDialog();
    // The edits are looked up after the base class has done its own initialization. Each filter
    // installed here is taken off again in the destructor.
    for (TextField field : kRangedFields)
        if (QWidget* edit = GetDlgItem(kTextEdits[field]))
            edit->installEventFilter(this);
    Localize();
    return TRUE;
}

bool CLLSetA::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<CLLSetA> table[] = {
        {IdApply, BN_CLICKED, &CLLSetA::OnBnClickedApply},
        {IdPvIs, CBN_SELCHANGE, &CLLSetA::OnSelChangePvIs},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

bool CLLSetA::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // A popup or another window taking the focus does not leave the edit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Without this test, opening the edit's context menu or switching to another program would
        // rewrite or reset a half-typed value.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            for (TextField field : kRangedFields)
                if (watched == GetDlgItem(kTextEdits[field]))
                    CheckEditRange(field);
        }
    }
    // The event is passed on, so the edit still handles its own loss of focus.
    return CTablePage::eventFilter(watched, event);
}

void CLLSetA::Localize()
{
    setWindowTitle(SensorText(TxtCaption));
    static constexpr std::pair<int, int> texts[] = {
        {IdTorqueTubeGroup, TxtTorqueTube},
        {IdMaterialLabel, TxtMaterial},
        {IdRateLabel, TxtRate},
        {IdRateUnitLabel, TxtUnits},
        {IdMeasurementGroup, TxtMeasurement},
        {IdPvIsLabel, TxtPvIs},
        {IdLevelUnitLabel, TxtLevelUnit},
        {IdTemperatureUnitLabel, TxtTempUnit},
        {IdInputFilterLabel, TxtInputFilter},
        {IdOffsetHeading, TxtOffset},
        {IdLevelOffsetLabel, TxtLevel},
        {IdProcessOffsetLabel, TxtProcTemp},
        {IdElectronicsOffsetLabel, TxtElectTemp},
        {IdDisplacerGroup, TxtDisplacer},
        {IdLengthLabel, TxtLength},
        {IdWeightLabel, TxtWeight},
        {IdVolumeLabel, TxtVolume},
        {IdRodLengthLabel, TxtRodLength},
        {IdMountingLabel, TxtMounting},
        {IdLengthUnitLabel, TxtLengthUnit},
        {IdWeightUnitLabel, TxtWeightUnit},
        {IdVolumeUnitLabel, TxtVolumeUnit},
        {IdTrendingGroup, TxtTrending},
        {IdTrendVariableLabel, TxtTrendVar},
        {IdTrendIntervalLabel, TxtInterval},
        {IdApply, TxtApply},
    };
    for (const auto& [control, text] : texts) {
        // A group box carries its text as a title; the other controls take it through
        // SetDlgItemText.
        if (auto* group = GetDlgItemAs<QGroupBox>(control))
            group->setTitle(SensorText(text));
        else
            SetDlgItemText(control, SensorText(text));
    }
}

// --- page hooks ---

void CLLSetA::OnPageRefresh()
{
    const int index = VrDevice::GetCurrentDeviceIndex();
    // The comparison needs the old index, so m_nDevIndex is changed after it. With the same device
    // a running read goes on, and StartRead then does nothing.
    if (index != m_nDevIndex)
        StopJobs(); // another device: its jobs are not this one's
    m_nDevIndex = index;
    UpdateControlVisibility();
    StartRead();
}

// Puts the page back to its last record. Showing that record again also discards edits that were
// not applied.
void CLLSetA::OnPageStop()
{
    StopJobs();
    PageUnLock();
    SetProgress(0);
    // A stopped job never got to give the controls back.
    EnableButton(IdApply, TRUE);
    if (m_bShown)
        ShowData();
}

// Old jobs are stopped first because StartRead turns down a call while a read is under way. The
// lists are then refilled without a selection and stay so until an answer is shown.
void CLLSetA::OnPageActive()
{
    StopJobs();
    PageUnLock();
    SetProgress(0);
    EnableButton(IdApply, TRUE);
    InitCombos();
    OnPageRefresh();
}

void CLLSetA::OnPageSelected()
{
    OnPageActive();
}

void CLLSetA::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    // Leaving the page always ends its jobs.
    OnPageStop();
}

void CLLSetA::OnPageLocalize()
{
    Localize();
    UpdateControlVisibility();
    if (m_bShown)
        ShowData();
}

BOOL CLLSetA::IsBusy()
{
    return m_jobs.AnyRunning() ? TRUE : FALSE;
}

// Runs at the end of a job on either slot. While another job remains, Apply stays disabled and the
// progress stays as it is.
void CLLSetA::OnJobEnded()
{
    // Also after a job that did not get the device lock: the controls come back.
    if (!m_jobs.Any()) {
        SetProgress(0);
        EnableButton(IdApply, TRUE);
    }
}

void CLLSetA::StopJobs()
{
    m_jobs.StopAll();
}

void CLLSetA::UpdateControlVisibility()
{
    // Both switches must be on to hide the group. Hidden controls still take part in ShowData and
    // TakeControls; left unedited, they match m_shown and cause no write.
    const bool hidden = IsRussianUserEdition() != 0 && IsRussianEdition() != 0;
    for (int id : kTrendingControls)
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(!hidden);
}

// --- showing ---

void CLLSetA::InitCombos()
{
    for (int l = 0; l < ListFieldCount; ++l) {
        const auto list = static_cast<ListField>(l);
        if (list == ListLevelUnit)
            continue; // filled by the "PV is" choice
        auto* box = GetDlgItemAs<QComboBox>(kLists[l]);
        // The -1 means that no "PV is" choice is given; the one list that depends on it was
        // skipped above.
        const std::optional<CodeTable> table = ListTable(list, -1);
        if (!box || !table)
            continue;
        // A first id of zero means the list has no texts of its own in the global section, and the
        // table alone fills the box.
        if (const int firstId = FirstGlobalTextId(list))
            InitComboString(*box, *table, firstId);
        else
            InitComboString(*box, *table);
        // A filled combo box may select its first row by itself; -1 keeps that row from passing
        // for a device value.
        box->setCurrentIndex(-1);
    }
}

// Leaves the list without a selection; ShowData picks the row afterwards, and after a user's
// choice the row stays open.
void CLLSetA::FillLevelUnits(int pvIs)
{
    auto* box = GetDlgItemAs<QComboBox>(IdLevelUnit);
    const std::optional<CodeTable> table = LevelUnitTable(pvIs);
    // No "PV is" of the three: the list stays as it was.
    if (!box || !table)
        return;
    InitComboString(*box, *table);
    box->setCurrentIndex(-1);
}

void CLLSetA::ShowData(const HartDevTable& record)
{
    m_record = record;
    // From here on Apply has a baseline to compare with, and stopping the page may redraw it.
    m_bShown = true;
    ShowData();
}

void CLLSetA::ShowData()
{
    InitCombos();
    const SetupView v = MakeSetupView(m_record);
    // The baseline is the view as shown, with its texts already formatted, so an untouched edit
    // compares equal to it.
    m_shown = v;
    for (int f = 0; f < TextFieldCount; ++f)
        SetDlgItemText(kTextEdits[f], v.texts[f]);
    const int pvIs = v.codes[ListPvIs];
    for (int l = 0; l < ListFieldCount; ++l) {
        const auto list = static_cast<ListField>(l);
        if (list == ListLevelUnit)
            continue;
        if (auto* box = GetDlgItemAs<QComboBox>(kLists[l]))
            box->setCurrentIndex(RowOfCode(list, v.codes[l], pvIs));
    }
    // The level units depend on the "PV is" code, so this list is filled and selected after the
    // others. For a code without a unit table both its rows and its selection stay untouched.
    FillLevelUnits(pvIs);
    if (LevelUnitTable(pvIs)) {
        if (auto* box = GetDlgItemAs<QComboBox>(IdLevelUnit))
            box->setCurrentIndex(RowOfCode(ListLevelUnit, v.codes[ListLevelUnit], pvIs));
    }
    SetDlgItemText(IdLevelOffsetUnitText, v.levelUnit);
    SetDlgItemText(IdLengthUnitText, v.lengthUnit);
    SetDlgItemText(IdRodLengthUnitText, v.lengthUnit);
    SetDlgItemText(IdWeightUnitText, v.weightUnit);
    SetDlgItemText(IdVolumeUnitText, v.volumeUnit);
    SetDlgItemText(IdProcessUnitText, v.temperatureUnit);
    SetDlgItemText(IdElectronicsUnitText, v.temperatureUnit);
}

// Changing "PV is" empties the level unit's selection. A row of -1 counts as unchanged, so Apply
// writes a level unit just when the user picks one from the new list.
void CLLSetA::OnSelChangePvIs()
{
    SetupControls now = TakeControls();
    now.rows[ListLevelUnit] = -1;
    if (const std::optional<int> pvIs = SelectedCode(ListPvIs, now))
        FillLevelUnits(*pvIs);
}

SetupControls CLLSetA::TakeControls() const
{
    SetupControls now;
    for (int f = 0; f < TextFieldCount; ++f)
        now.texts[f] = GetDlgItemText(kTextEdits[f]);
    for (int l = 0; l < ListFieldCount; ++l) {
        const auto* box = GetDlgItemAs<QComboBox>(kLists[l]);
        // A missing list counts as one without a selection, which ChangeFlags treats as unchanged.
        now.rows[l] = box ? box->currentIndex() : -1;
    }
    return now;
}

void CLLSetA::Say(const QString& text)
{
    platform::MessageBox(GetSafeHwnd(), text, QString(), MB_OK);
}

// A valid entry is rewritten in the form of CheckedRangeText, so "5" becomes "5.000000". Otherwise
// the text shown last comes back before the message opens: an input filter of 40 is above 32 and
// gives way to the old value.
void CLLSetA::CheckEditRange(TextField field)
{
    const int id = kTextEdits[field];
    if (const std::optional<QString> checked = CheckedRangeText(field, GetDlgItemText(id))) {
        SetDlgItemText(id, *checked);
        return;
    }
    SetDlgItemText(id, m_shown.texts[field]);
    Say(RangeMessage(SensorText(TxtOutOfLimit), *RangeOf(field)));
}

// --- Apply ---

void CLLSetA::OnBnClickedApply()
{
    if (!m_bShown)
        return; // nothing read from the device yet: nothing to compare with
    // Planning covers all fields before anything is sent, so one bad value holds back the whole
    // Apply.
    const SetupPlan plan = PlanSetupWrite(m_shown, TakeControls());
    switch (plan.verdict) {
    case SetupVerdict::NoChange:
        Say(SensorText(TxtNoChange));
        return;
    case SetupVerdict::NotANumber:
        Say(SensorText(TxtNotANumber).arg(GetDlgItemText(kTextLabels[plan.field]).trimmed()));
        if (QWidget* edit = GetDlgItem(kTextEdits[plan.field]))
            edit->setFocus();
        return;
    case SetupVerdict::OutOfRange:
        // The range can be dereferenced because PlanSetupWrite gives this verdict just to fields
        // that have one.
        Say(RangeMessage(SensorText(TxtOutOfLimit), *RangeOf(plan.field)));
        if (QWidget* edit = GetDlgItem(kTextEdits[plan.field]))
            edit->setFocus();
        return;
    case SetupVerdict::Write:
        break;
    }
    // StartWrite ignores the call while an earlier write is still under way.
    StartWrite(plan.writes);
}
