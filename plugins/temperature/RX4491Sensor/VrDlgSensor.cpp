/*
 * Draws the page from m_readout and routes each event to its handler. Commands come in through
 * OnCommandTable and refresh ticks through OnTimer; a job's answers enter m_readout through
 * TakeAnswers, and ShowSensorValues turns them into lists, selections and texts. UpdateControls
 * works out enabling afresh from the running jobs, the readout and the present selections, so it
 * has to follow whatever changes one of them. The m_shown members keep the texts last shown,
 * against which the button handlers compare an edit before writing.
 */
#include "VrDlgSensor.h"

#include "SensorTexts.h"
#include "SensorView.h"

#include "device/VrDevice.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

using namespace sensorpage;

namespace {

// The position is the mode code: 0 no compensation, 1 internal, 2 fixed value. Mode 3 is missing
// because UpdateColdJunctionList adds it according to sensor 2's type.
constexpr std::array<int, 3> kColdJunctionTexts{TxtNoCompensation, TxtInternal, TxtFixedValue};

} // namespace

// m_ids is a reference kept for the page's whole life, so the table Ids returns has to outlive the
// page.
VrDlgSensor::VrDlgSensor(Variant variant, QWidget* parent)
    : CTablePage(Ids(variant).templateId, parent), m_variant(variant), m_ids(Ids(variant))
{
}

VrDlgSensor::~VrDlgSensor()
{
    // Jobs stop while all members still exist, since their end calls OnJobEnded on this object.
    // The window goes down here too: once this body is left, virtual calls no longer reach this
    // class's overrides.
    StopAllJobs();
    DestroyWindow();
}

void VrDlgSensor::OnDestroy()
{
    StopAllJobs();
    KillTimer(kRefreshTimer);
    CTablePage::OnDestroy();
}

BOOL VrDlgSensor::OnInitDialog()
{
    CTablePage::OnInitDialog();
    if (QWidget* reset = m_variant == Variant::Zv718 ? GetDlgItem(m_ids.hotBackup.second) : nullptr)
        reset->setVisible(false); // "Reset Hot Backup" is never offered
    // UpdateControls comes last because it reads the selections of the boxes filled before it. A
    // timer tick before OnPageActive reads nothing, as m_active is still false.
    Localize();
    FillSensorTypes();
    SetTimer(kRefreshTimer, kRefreshPeriodMs);
    UpdateControls();
    return TRUE;
}

bool VrDlgSensor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrDlgSensor> table[] = {
        {WM_TIMER, &VrDlgSensor::OnTimer},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrDlgSensor::OnCommandTable(UINT id, int code)
{
    const int control = static_cast<int>(id);
    // The column in which the control is found tells the handler which sensor is meant. A control
    // in neither column drops out of the loop to the page-wide buttons.
    for (int s = 0; s < 2; ++s) {
        const SensorColumnIds& c = m_ids.sensors[static_cast<std::size_t>(s)];
        if (code == CBN_SELCHANGE) {
            if (control == c.type) {
                OnTypeChanged(s);
                return true;
            }
            if (control == c.cold) {
                OnColdJunctionChanged();
                return true;
            }
            // With a levelGroup of 0 the column has no level controls, so its other level ids are
            // not compared.
            if (c.levelGroup != 0 && control == c.point) {
                ShowLevelPoint(s);
                return true;
            }
            continue;
        }
        if (code != BN_CLICKED)
            continue;
        // For the RTD buttons the step is the button's place in c.rtd: c.rtd[2] starts step 2, so
        // reordering those ids changes which calibration step runs.
        if (control == c.apply)
            ApplySensorConfig(s);
        else if (control == c.correct)
            CheckR0(s);
        else if (control == c.download)
            DownloadRealValues(s);
        else if (control == c.twoWire)
            AskCalibration(s, Calibration::TwoWireZero, 0);
        else if (control == c.thermocouple)
            AskCalibration(s, Calibration::Thermocouple, 1);
        else if (const auto rtd = std::find(c.rtd.begin(), c.rtd.end(), control); rtd != c.rtd.end())
            AskCalibration(s, Calibration::Rtd, static_cast<int>(rtd - c.rtd.begin()));
        else if (c.levelGroup != 0 && control == c.levelApply)
            ApplyLevelPoint(s);
        else if (c.levelGroup != 0 && control == c.levelRestore)
            RestoreLevelPoints(s);
        else
            continue;
        return true;
    }
    if (code == BN_CLICKED) {
        if (control == m_ids.hotBackup.write) {
            WriteHotBackupSwitch();
            return true;
        }
        if (m_variant == Variant::DualSensor && control == m_ids.hotBackup.second) {
            ResumeHotBackup();
            return true;
        }
        if (control == IdRestoreDefaultFactory || control == IdRestoreFactory || control == IdSaveFactory) {
            AskFactoryOperation(control);
            return true;
        }
    }
    return CTablePage::OnCommandTable(id, code);
}

// Runs again on a language change, so each box is emptied before its translated items are added.
// The type and wiring lists are left to ShowSensorValues, which OnPageLocalize calls afterwards.
void VrDlgSensor::Localize()
{
    setWindowTitle(SenText(TxtCaption));
    const bool dual = m_variant == Variant::DualSensor;
    for (int s = 0; s < 2; ++s) {
        const SensorColumnIds& c = m_ids.sensors[static_cast<std::size_t>(s)];
        // One table serves both families: SetControlText skips an id of 0, so a control a family
        // lacks needs no branch here.
        const std::pair<int, QString> texts[] = {
            {c.column, SenText(s == 0 ? TxtSensorOne : TxtSensorTwo)},
            {c.settingGroup, SenText(TxtSettingGroup)},
            {c.typeLabel, SenText(TxtType)},
            {c.wiringLabel, SenText(TxtConnectionType)},
            {c.coldLabel, SenText(TxtColdCompensate)},
            {c.presetLabel, SenText(TxtColdPreset)},
            {c.channelLabel, SenText(TxtChannel)},
            {c.rawLabel, SenText(TxtSensorValue)},
            {c.apply, s == 0 ? SenText(TxtApplySensorOne, QStringLiteral("Apply")) : SenText(TxtApply)},
            {c.r0Label, SenText(TxtR0Adjust)},
            {c.correct, SenText(TxtCorrect)},
            {c.limitsGroup, SenText(TxtLimitsGroup)},
            {c.upperLabel, SenText(TxtUpperLimit)},
            {c.lowerLabel, SenText(TxtLowerLimit)},
            {c.spanLabel, SenText(TxtMinSpan)},
            {c.calibrateGroup, SenText(TxtCalibrateGroup)},
            {c.twoWire, SenText(TxtTwoWireZero)},
            {c.thermocouple, SenText(TxtThermocoupleButton)},
            {c.rtd[0], SenText(TxtRtdZero)},
            {c.rtd[1], SenText(TxtRtdStep1Button)},
            {c.rtd[2], SenText(dual ? TxtRtdStep2Button : TxtRtdStep2ButtonZv718)},
            {c.rtd[3], SenText(TxtRtdStep3Button)},
            {c.realLabel, SenText(TxtCalibrationPoint)},
            {c.realValueLabels[0], SpecText(TxtOhm500Value)},
            {c.realValueLabels[1], SpecText(dual ? TxtOhm2000Value : TxtOhm2000ValueZv718)},
            {c.realValueLabels[2], SpecText(TxtOhm4000Value)},
            {c.realValueLabels[3], SpecText(TxtMillivoltValue)},
            {c.download, SpecText(TxtDownload)},
            {c.levelGroup, LevelGroupText()},
            {c.pointLabel, SenText(TxtLevelPoint)},
            {c.levelLabel, SenText(TxtLevelValue)},
            {c.levelApply, SenText(TxtApply)},
            {c.levelRestore, SenText(TxtLevelRestore)},
        };
        for (const auto& [control, text] : texts)
            SetControlText(control, text);
        // Leaves three items and no selection, dropping a fourth added earlier; ShowSensorValues
        // restores both from the readout. Items go in by rising mode because that method selects
        // by position: mode 2 is item 2.
        if (QComboBox* cold = Box(c.cold)) {
            CleanCombo(*cold);
            for (int mode = 0; mode < static_cast<int>(kColdJunctionTexts.size()); ++mode)
                cold->addItem(SenText(kColdJunctionTexts[static_cast<std::size_t>(mode)]), mode);
            cold->setCurrentIndex(-1);
        }
        if (QComboBox* point = Box(c.point)) {
            // No device answer says which point is being viewed, so the choice has to be carried
            // over; QComboBox would otherwise select the first item added to an empty box.
            const int kept = point->currentIndex();
            CleanCombo(*point);
            point->addItem(SenText(TxtLevelPoint0), 0);
            point->addItem(SenText(TxtLevelPoint1), 1);
            point->setCurrentIndex(kept);
        }
    }
    const HotBackupIds& h = m_ids.hotBackup;
    const std::pair<int, QString> texts[] = {
        {h.label, dual ? SenText(TxtHotBack) : SpecText(TxtHotBackup)},
        {h.write, dual ? SenText(TxtApply) : SpecText(TxtHotBackup)},
        {h.second, dual ? SenText(TxtHotBackResume) : SpecText(TxtResetHotBackup)},
        {IdFactoryGroup, SenText(TxtRestoreGroup)},
        {IdRestoreDefaultFactory, SpecText(TxtRestoreDefaultFactoryButton)},
        {IdRestoreFactory, SenText(TxtRestoreFactoryButton)},
        {IdSaveFactory, SpecText(TxtSaveFactoryButton)},
    };
    for (const auto& [control, text] : texts)
        SetControlText(control, text);
    if (QComboBox* box = Box(h.box)) {
        // The switch is the item's data, never its place in a sorted list.
        CleanCombo(*box);
        if (dual) {
            box->addItem(QStringLiteral("OFF"), 0);
            box->addItem(QStringLiteral("ON"), 1);
        } else {
            box->addItem(SpecText(TxtOff), 0);
            box->addItem(SpecText(TxtOn), 1);
            box->model()->sort(0); // a sorted box, whatever the language
        }
        // Without an answer the box stays unselected; Choice then gives -1, and
        // WriteHotBackupSwitch sends nothing.
        box->setCurrentIndex(m_readout.hotBackup ? box->findData(int{*m_readout.hotBackup}) : -1);
    }
}

// --- page hooks ---

void VrDlgSensor::OnPageActive()
{
    // Jobs for the former device are stopped before the readout is emptied, so that their answers
    // do not fill the new one, and the device index is set before the read starts. This read asks
    // for hot backup too; the timer's reads leave it out.
    StopAllJobs();
    ClearPage();
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    m_active = true;
    StartRead(true);
}

void VrDlgSensor::OnPageRefresh()
{
    // A tick during a job is dropped, not saved up; a later one tries again. A level write does
    // not hold the read back.
    if (m_active && !JobUnderWay())
        StartRead(false);
}

LRESULT VrDlgSensor::OnTimer(WPARAM wParam, LPARAM)
{
    if (wParam == kRefreshTimer)
        OnPageRefresh();
    return 0;
}

void VrDlgSensor::OnPageStop()
{
    KillTimer(kRefreshTimer);
    // UpdateControls asks JobUnderWay, so it has to follow StopAllJobs or the controls would stay
    // disabled.
    StopAllJobs();
    UpdateControls();
    PageUnLock();
    SetProgress(0);
}

void VrDlgSensor::OnPageDeActive()
{
    // Cleared before anything is stopped: OnPageRefresh looks at this flag, so a job ending during
    // the stop cannot start another read.
    m_active = false;
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

void VrDlgSensor::OnPageLocalize()
{
    Localize();
    ShowSensorValues();
}

BOOL VrDlgSensor::IsBusy()
{
    return m_jobs.AnyRunning();
}

void VrDlgSensor::OnJobEnded(int slot)
{
    // The level queue moves on whatever else is running. The return below then leaves the controls
    // disabled until the last of the other jobs has ended.
    if (slot == SlotLevel)
        StartNextLevelWrite();
    if (JobUnderWay())
        return;
    UpdateControls();
    if (slot == SlotSetting) {
        // The device's setting as it now stands is read back at once, and every 30 s from now.
        KillTimer(kRefreshTimer);
        OnPageRefresh();
        SetTimer(kRefreshTimer, kRefreshPeriodMs);
    }
}

// --- showing ---

QComboBox* VrDlgSensor::Box(int id) const
{
    return id != 0 ? GetDlgItemAs<QComboBox>(id) : nullptr;
}

// A missing box gives -1 just like one without a selection. The item's data counts and not its
// position, since a list may be sorted or leave out codes.
int VrDlgSensor::Choice(int boxId) const
{
    const QComboBox* box = Box(boxId);
    return box && box->currentIndex() >= 0 ? box->currentData().toInt() : -1;
}

void VrDlgSensor::SetControlText(int id, const QString& text)
{
    if (id == 0)
        return;
    if (auto* group = GetDlgItemAs<QGroupBox>(id))
        group->setTitle(text);
    else
        SetDlgItemText(id, text);
}

void VrDlgSensor::Enable(int id, bool enable)
{
    if (id != 0)
        EnableButton(id, enable);
}

void VrDlgSensor::Say(const QString& text, UINT type)
{
    platform::MessageBox(GetSafeHwnd(), text, QString(), type);
}

void VrDlgSensor::ClearPage()
{
    // The texts kept for comparison go with the readout: left over from another device, they could
    // make a new entry count as unchanged and hold back its write.
    m_readout = SensorReadout{};
    for (auto& shown : {&m_shownR0, &m_shownColdJunction})
        shown->fill(QString());
    for (auto& sensor : m_shownRealValues)
        sensor.fill(QString());
    for (const SensorColumnIds& c : m_ids.sensors) {
        for (int id : {c.upper, c.lower, c.span, c.r0, c.raw, c.channel, c.preset})
            SetDlgItemText(id, QString());
        for (int id : c.realValues)
            SetDlgItemText(id, QString());
        SetDlgItemText(c.level, QString());
        for (int id : {c.type, c.wiring, c.cold})
            if (QComboBox* box = Box(id))
                box->setCurrentIndex(-1);
    }
    if (QComboBox* box = Box(m_ids.hotBackup.box))
        box->setCurrentIndex(-1);
    UpdateControls();
}

void VrDlgSensor::TakeAnswers(const Answers& answers)
{
    // The explicit size carries the whole answer, zero bytes included.
    for (const DeviceRequest& a : answers)
        TakeAnswer(m_readout, a.command, reinterpret_cast<const BYTE*>(a.data.constData()),
                   static_cast<std::size_t>(a.data.size()));
}

void VrDlgSensor::FillSensorTypes()
{
    for (int s = 0; s < 2; ++s) {
        QComboBox* box = Box(m_ids.sensors[static_cast<std::size_t>(s)].type);
        if (!box)
            continue;
        // Until a setting is read, -1 is passed as the unit. The selection is cleared at the end,
        // so the caller has to choose the type again.
        const auto& setting = m_readout.sensors[static_cast<std::size_t>(s)].setting;
        CleanCombo(*box);
        for (const TypeItem& item : SensorTypes(m_variant, s, setting ? setting->unit : -1))
            box->addItem(item.text, item.code);
        box->setCurrentIndex(-1);
    }
}

void VrDlgSensor::FillWiring(int sensor)
{
    const SensorColumnIds& c = m_ids.sensors[static_cast<std::size_t>(sensor)];
    QComboBox* wiring = Box(c.wiring);
    if (!wiring)
        return;
    const int type = Choice(c.type);
    if (type < 0) {
        wiring->setCurrentIndex(-1);
        return;
    }
    // The place in the list is kept if the new list is long enough. With item 2 chosen and a new
    // list of one, 2 < 1 fails and item 0 is taken; with nothing chosen, -1 passes the test and
    // the box stays unselected.
    const int kept = wiring->currentIndex();
    CleanCombo(*wiring);
    // The texts for the wire counts need consecutive ids: 3 wires gives TxtTwoWires + 1.
    for (int wires : WireCounts(m_variant, sensor, type))
        wiring->addItem(SenText(TxtTwoWires + wires - 2), wires);
    if (kept < wiring->count())
        wiring->setCurrentIndex(kept);
    else if (wiring->count() > 0)
        wiring->setCurrentIndex(0);
}

void VrDlgSensor::UpdateColdJunctionList()
{
    QComboBox* cold = Box(m_ids.sensors[0].cold);
    if (!cold)
        return;
    // Goes by the type the device reported for sensor 2, not the one chosen in its box, and takes
    // an unread setting as no sensor.
    const auto& two = m_readout.sensors[1].setting;
    constexpr int kWithSensorTwoValue = 4;
    switch (SensorTwoValue(m_variant, two ? two->type : kNoSensor)) {
    case SensorTwoValueItem::Add:
        // The count tells whether the fourth item is already there, so repeated readings do not
        // add it twice.
        if (cold->count() < kWithSensorTwoValue)
            cold->addItem(SenText(TxtSensorTwoValue), kModeSensorTwoValue);
        break;
    case SensorTwoValueItem::Remove:
        // removeItem wants a position; the mode number serves as one because the items stand in
        // mode order, this one at 3.
        if (cold->count() == kWithSensorTwoValue)
            cold->removeItem(kModeSensorTwoValue);
        break;
    case SensorTwoValueItem::Keep:
        break;
    }
}

// The order of steps counts. The types are listed for the unit and one is chosen before
// FillWiring, which reads that choice; the cold-junction list gains or loses its fourth item
// before a mode is selected in it; UpdateControls comes last, as it reads these selections.
void VrDlgSensor::ShowSensorValues()
{
    for (int s = 0; s < 2; ++s) {
        const SensorColumnIds& c = m_ids.sensors[static_cast<std::size_t>(s)];
        const SensorState& state = m_readout.sensors[static_cast<std::size_t>(s)];
        const SensorTexts t = ShownTexts(state);
        SetDlgItemText(c.upper, t.upper);
        SetDlgItemText(c.lower, t.lower);
        SetDlgItemText(c.span, t.span);
        if (const std::optional<QString> unit = state.setting ? UnitText(state.setting->unit) : std::nullopt)
            for (int id : c.limitUnits)
                SetDlgItemText(id, *unit);
        SetDlgItemText(c.raw, t.raw);
        SetDlgItemText(c.channel, state.setting ? SenText(ChannelTextId(state.setting->status)) : QString());
    }
    SetDlgItemText(IdPresetUnit, QStringLiteral("°C"));
    FillSensorTypes();
    for (int s = 0; s < 2; ++s) {
        const auto& setting = m_readout.sensors[static_cast<std::size_t>(s)].setting;
        if (QComboBox* type = Box(m_ids.sensors[static_cast<std::size_t>(s)].type))
            type->setCurrentIndex(setting ? type->findData(int{setting->type}) : -1);
    }
    FillWiring(0);
    FillWiring(1);
    UpdateColdJunctionList();
    if (QComboBox* box = Box(m_ids.hotBackup.box); box && m_readout.hotBackup)
        box->setCurrentIndex(box->findData(int{*m_readout.hotBackup}));
    for (int s = 0; s < 2; ++s) {
        const SensorColumnIds& c = m_ids.sensors[static_cast<std::size_t>(s)];
        const SensorState& state = m_readout.sensors[static_cast<std::size_t>(s)];
        // Selected by position, which counts on the list rising from 2 wires: 3 wires is item 1.
        if (QComboBox* wiring = Box(c.wiring))
            wiring->setCurrentIndex(state.setting ? int{state.setting->wires} - 2 : -1);
        if (QComboBox* cold = Box(c.cold))
            cold->setCurrentIndex(state.setting ? int{state.setting->mode} : -1);
        const SensorTexts t = ShownTexts(state);
        // What is remembered is the formatted text, not the number, so digits lost in rounding for
        // display do not count as a change by the user.
        m_shownR0[static_cast<std::size_t>(s)] = t.r0;
        SetDlgItemText(c.r0, t.r0);
        m_shownColdJunction[static_cast<std::size_t>(s)] = t.coldJunction;
        SetDlgItemText(c.preset, t.coldJunction);
        m_shownRealValues[static_cast<std::size_t>(s)] = t.realValues;
        for (std::size_t v = 0; v < kRealValueCount; ++v)
            SetDlgItemText(c.realValues[v], t.realValues[v]);
    }
    ShowLevelPoints();
    UpdateControls();
}

void VrDlgSensor::ShowLevelPoints()
{
    for (int s = 0; s < 2; ++s) {
        QComboBox* point = Box(m_ids.sensors[static_cast<std::size_t>(s)].point);
        if (point && point->currentIndex() < 0)
            point->setCurrentIndex(0);
        ShowLevelPoint(s);
    }
}

void VrDlgSensor::ShowLevelPoint(int sensor)
{
    const auto s = static_cast<std::size_t>(sensor);
    const SensorColumnIds& c = m_ids.sensors[s];
    // Reads the readout alone, so changing the point costs no exchange with the device; without a
    // chosen point the edit is emptied.
    const int point = Choice(c.point);
    const SensorTexts t = ShownTexts(m_readout.sensors[s]);
    SetDlgItemText(c.level, point == 0 || point == 1 ? t.levelPoints[static_cast<std::size_t>(point)] : QString());
}

bool VrDlgSensor::JobUnderWay() const
{
    // A slot added before SlotCount disables the controls while it runs, unless it is excepted
    // here like SlotLevel.
    for (int slot = 0; slot < SlotCount; ++slot)
        if (slot != SlotLevel && m_jobs.IsUnderWay(slot))
            return true;
    return false;
}

void VrDlgSensor::UpdateControls()
{
    const bool offered = !JobUnderWay();
    const SensorColumnIds& one = m_ids.sensors[0];
    const SensorColumnIds& two = m_ids.sensors[1];
    for (int id : {one.apply, one.correct, one.download, one.twoWire, one.thermocouple, one.type, one.wiring, one.r0})
        Enable(id, offered);
    for (int id : one.rtd)
        Enable(id, offered);
    for (int id : one.realValues)
        Enable(id, offered);

    // Sensor 2's column: its type and Apply follow the page, the rest whether a sensor is chosen.
    const QComboBox* twoType = Box(two.type);
    // Item 0 is "No Sensor" and -1 no selection, so a sensor starts at item 1. The choice in the
    // box counts, not the device's setting: picking a type opens the column before Apply is
    // pressed.
    const bool present = offered && twoType && twoType->currentIndex() > 0;
    Enable(two.type, offered);
    Enable(two.apply, offered);
    for (int id : {two.wiring, two.raw, two.channel, two.correct, two.download, two.twoWire, two.thermocouple, two.r0,
                   two.upper, two.lower, two.span})
        Enable(id, present);
    for (int id : two.rtd)
        Enable(id, present);
    for (int id : two.realValues)
        Enable(id, present);

    for (int id : {m_ids.hotBackup.box, m_ids.hotBackup.write, m_ids.hotBackup.second, IdRestoreDefaultFactory,
                   IdRestoreFactory, IdSaveFactory})
        Enable(id, offered);
    for (const SensorColumnIds& c : m_ids.sensors) {
        const ColdJunctionControls cold = ColdJunctionOffered(m_variant, !offered, Choice(c.type), Choice(c.cold));
        Enable(c.cold, cold.box);
        Enable(c.preset, cold.fixedValue);
    }
    UpdateLevelControls(offered);
}

void VrDlgSensor::UpdateLevelControls(bool offered)
{
    const LevelControlOffers level = LevelControls(m_readout);
    for (std::size_t s = 0; s < 2; ++s) {
        const SensorColumnIds& c = m_ids.sensors[s];
        const std::pair<int, Offer> offers[] = {
            {c.point, level.pointBox[s]},
            {c.level, level.value[s]},
            {c.levelApply, level.apply[s]},
            {c.levelRestore, level.restore[s]},
        };
        for (const auto& [id, offer] : offers) {
            // A running job turns all four off, whatever the rules say. Keep touches nothing, so
            // the control stays in the state it had before this call.
            if (!offered)
                Enable(id, false);
            else if (offer != Offer::Keep)
                Enable(id, offer == Offer::On);
        }
    }
}
