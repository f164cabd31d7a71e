/*
 * Fills the controls of the PV settings page, shows a device record in them and reads the user's
 * choices back. Display is the centre: it stores the record in m_record and saves in m_shown what
 * the page now shows, which CheckApply later compares with the controls. Combo items carry device
 * codes as their data, so SelectCode and ListCode deal in codes, with -1 for no selection, and the
 * lists must be filled before a code can be selected. Jobs and lists both affect the buttons;
 * EnableByTypes has the last word on the write-protect pair.
 */
#include "CVrZV718Temperature.h"

#include "ZV718ConfigIds.h"
#include "ZV718ConfigTexts.h"

#include "SettingRequests.h"
#include "TemperatureCommandIds.h"

#include "device/VrDevice.h"
#include "global/TableAliases.h"
#include "global/TypedNumber.h"
#include "global/UnitPositions.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

using namespace zv718config;
using namespace tempcmd;

namespace {

// Record fields the page shows beside the PV range.
constexpr std::size_t kMappingOffsets[] = {
    DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable, DevTableOffset::SvBlock + DevTableOffset::VarDeviceVariable,
    DevTableOffset::TvBlock + DevTableOffset::VarDeviceVariable, DevTableOffset::QvBlock + DevTableOffset::VarDeviceVariable};
constexpr std::size_t kAlarmDirection = 1844;
constexpr std::size_t kLowAlarmCurrent = 1848;
constexpr std::size_t kHighAlarmCurrent = 1852;
constexpr std::size_t kAlarmType = 2426;
constexpr std::size_t kProtectType = 2427;

// Also makes the alarm texts in m_shown, which CheckApply compares as strings: 3.75 is shown as
// "3.750", and retyping it as "3.75" counts as a change.
QString Fixed3(float v)
{
    return QString::asprintf("%.3f", static_cast<double>(v));
}

bool SecondSensor(const HartDevTable& record)
{
    return record.u8(DevTableOffset::SensorConfig2) != 0;
}

} // namespace

CVrZV718Temperature::CVrZV718Temperature(QWidget* parent) : CTablePage(IDD, parent) {}

CVrZV718Temperature::~CVrZV718Temperature()
{
    // Jobs end before the window and the members they post to are gone.
    m_jobs.StopAll();
    DestroyWindow();
}

void CVrZV718Temperature::OnDestroy()
{
    m_jobs.StopAll();
    CTablePage::OnDestroy();
}

BOOL CVrZV718Temperature::OnInitDialog()
{
    CTablePage::OnInitDialog();
    FillUnitList();
    FillPvMapping(-1, false);
    // No record has been read yet, so -1 matches no entry and these lists start without a
    // selection.
    for (int id : {IdSvMap, IdTvMap, IdQvMap})
        FillMapping(id, OtherDeviceVariables(false), -1);
    Localize();
    return TRUE;
}

bool CVrZV718Temperature::OnCommandTable(UINT id, int code)
{
    using Page = CVrZV718Temperature;
    static constexpr platform::CommandEntry<Page> table[] = {
        {IdApply, BN_CLICKED, &Page::OnApply},         {IdSetUpper, BN_CLICKED, &Page::OnSetUpper},
        {IdSetLower, BN_CLICKED, &Page::OnSetLower},   {IdPvZero, BN_CLICKED, &Page::OnPvZero},
        {IdProtect, BN_CLICKED, &Page::OnProtect},     {IdUnprotect, BN_CLICKED, &Page::OnUnprotect},
        {IdUnit, CBN_SELCHANGE, &Page::OnUnitChange},  {IdAlarmType, CBN_SELCHANGE, &Page::OnAlarmTypeChange},
        {IdProtectType, CBN_SELCHANGE, &Page::OnProtectTypeChange},
    };
    // The base class sees a command only when the page's own table did not handle it.
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

// Runs at creation and again on a language change. Rebuilding the lists drops their selections, so
// the codes in m_shown are selected again afterwards.
void CVrZV718Temperature::Localize()
{
    setWindowTitle(ZV718Text(TxtCaption));
    static constexpr std::pair<int, int> texts[] = {
        {IdSettingGroup, 2093}, {IdDampingLabel, 2097}, {IdUnitLabel, 2099},     {IdSettingLabel, 2101},
        {IdUpperLabel, 2103},   {IdLowerLabel, 2105},   {IdByCurrentLabel, 2107}, {IdApply, 2109},
        {IdSetUpper, 2115},     {IdSetLower, 2116},     {IdPvZero, 2117},         {IdAlarmGroup, 4100},
        {IdDirectionLabel, 4101}, {IdHighAlarmLabel, 4102}, {IdLowAlarmLabel, 4108}, {IdMappingGroup, 4111},
        {IdPvMapLabel, 4112},
    };
    // A group box carries its caption as a title, so it needs a different call from the labels and
    // buttons.
    auto put = [this](int control, const QString& text) {
        if (auto* group = GetDlgItemAs<QGroupBox>(control))
            group->setTitle(text);
        else
            SetDlgItemText(control, text);
    };
    for (const auto& [control, text] : texts)
        put(control, ZV718Text(text));
    static constexpr std::pair<int, int> rx4491Texts[] = {
        {IdProtect, TxtProtect},           {IdUnprotect, TxtUnprotect},      {IdAlarmTypeLabel, TxtImplementationType},
        {IdProtectGroup, TxtProtectGroup}, {IdProtectTypeLabel, TxtImplementationType},
    };
    for (const auto& [control, text] : rx4491Texts)
        put(control, RX4491Text(text));
    if (auto* direction = GetDlgItemAs<QComboBox>(IdDirection)) {
        CleanCombo(*direction);
        direction->addItem(ZV718Text(TxtDirectionHigh), 0);
        direction->addItem(ZV718Text(TxtDirectionLow), 1);
        SelectCode(IdDirection, m_shown.direction);
    }
    FillTypeList(IdAlarmType);
    FillTypeList(IdProtectType);
    SelectCode(IdAlarmType, m_shown.alarmType);
    SelectCode(IdProtectType, m_shown.protectType);
}

// --- lists ---

void CVrZV718Temperature::FillUnitList()
{
    auto* unit = GetDlgItemAs<QComboBox>(IdUnit);
    if (!unit)
        return;
    CleanCombo(*unit);
    // The two tables run in parallel: entry i of one must name the unit whose code is entry i of
    // the other, because the code is what ListCode returns and the requests send.
    for (int i = 0; i < kTemperatureModuleUnits; ++i)
        unit->addItem(QString::fromUtf8(TempModuleUnitTable[i]), kPvUnitCodes[i]);
    unit->setCurrentIndex(0);
}

// Code 0 is the software type and 1 the hardware type; EnableByTypes tests for 0, and Apply sends
// these codes as they are.
void CVrZV718Temperature::FillTypeList(int id)
{
    auto* list = GetDlgItemAs<QComboBox>(id);
    if (!list)
        return;
    CleanCombo(*list);
    list->addItem(RX4491Text(TxtSoftwareType), 0);
    list->addItem(RX4491Text(TxtHardwareType), 1);
}

void CVrZV718Temperature::FillMapping(int id, const std::vector<int>& codes, int selected)
{
    auto* list = GetDlgItemAs<QComboBox>(id);
    if (!list)
        return;
    CleanCombo(*list);
    for (int code : codes)
        list->addItem(DeviceVariableName(code), code);
    // findData gives -1 for a code that is not in the list, which clears the selection. ListCode
    // then answers -1, and CheckApply keeps the device's own code.
    list->setCurrentIndex(list->findData(selected));
}

// The choices depend on the unit and on whether there is a second sensor. Display passes false, so
// a device code missing from the list shows as no selection; taking the first entry there would
// look like a change by the user. A unit picked by the user passes true, so that a valid choice
// remains.
void CVrZV718Temperature::FillPvMapping(int unitCode, bool fallBackToFirst)
{
    const int device = m_record.u8(kMappingOffsets[0]);
    FillMapping(IdPvMap, PvDeviceVariables(SecondSensor(m_record), unitCode), device);
    auto* list = GetDlgItemAs<QComboBox>(IdPvMap);
    if (fallBackToFirst && list && list->currentIndex() < 0 && list->count() > 0)
        list->setCurrentIndex(0);
}

int CVrZV718Temperature::ListCode(int id) const
{
    auto* list = GetDlgItemAs<QComboBox>(id);
    return list && list->currentIndex() >= 0 ? list->currentData().toInt() : -1;
}

void CVrZV718Temperature::SelectCode(int id, int code)
{
    if (auto* list = GetDlgItemAs<QComboBox>(id))
        list->setCurrentIndex(list->findData(code));
}

void CVrZV718Temperature::OnUnitChange()
{
    const int unit = ListCode(IdUnit);
    if (unit >= 0)
        FillPvMapping(unit, true);
}

void CVrZV718Temperature::OnAlarmTypeChange()
{
    EnableByTypes();
}

void CVrZV718Temperature::OnProtectTypeChange()
{
    EnableByTypes();
}

// The alarm direction is the device's to set under the hardware alarm type, and so is the write
// protection under the hardware write-protect type.
void CVrZV718Temperature::EnableByTypes()
{
    // A list without a selection gives -1, not 0, and so disables the direction as the hardware
    // type does.
    if (QWidget* direction = GetDlgItem(IdDirection))
        direction->setEnabled(ListCode(IdAlarmType) == 0);
    // The job test is needed because the user can change a type list during a job, and that alone
    // must not bring the write-protect buttons back.
    const bool software = ListCode(IdProtectType) == 0 && !m_jobs.Any();
    EnableButton(IdProtect, software);
    EnableButton(IdUnprotect, software);
}

// --- page hooks ---

void CVrZV718Temperature::ClearPage()
{
    // An index of -1 and m_displayed false block the jobs behind the buttons until a new device
    // index is set and, for Apply, a record is displayed.
    m_nDevIndex = -1;
    m_shown = {};
    m_displayed = false;
    for (int id : {IdDamping, IdUpper, IdLower, IdHighAlarm, IdLowAlarm})
        SetDlgItemText(id, QString());
    SelectCode(IdDirection, -1);
}

void CVrZV718Temperature::OnPageActive()
{
    // The order counts: old jobs stop before the page is cleared, and clearing comes before the
    // refresh, since it would otherwise wipe the device index the refresh has just set.
    OnPageStop();
    ClearPage();
    OnPageRefresh();
}

void CVrZV718Temperature::OnPageRefresh()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    StartRead();
}

void CVrZV718Temperature::OnPageStop()
{
    // First, because EnableButtons goes on to ask m_jobs whether any job is left.
    m_jobs.StopAll();
    EnableButtons(true);
    PageUnLock();
    SetProgress(0);
}

void CVrZV718Temperature::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

void CVrZV718Temperature::OnPageLocalize()
{
    Localize();
}

BOOL CVrZV718Temperature::IsBusy()
{
    return m_jobs.AnyRunning() ? TRUE : FALSE;
}

void CVrZV718Temperature::OnJobEnded()
{
    // Called at the end of each slot's job. If a read and a zero job overlap, the first to finish
    // leaves the buttons as they are and the second enables them.
    if (!m_jobs.Any())
        EnableButtons(true);
}

// --- showing ---

void CVrZV718Temperature::Display(const HartDevTable& record)
{
    // Stored first, because FillPvMapping reads m_record and not the parameter. CheckApply passes
    // m_record itself to restore the page, so the parameter may be the same object.
    m_record = record;
    SetDlgItemText(IdDamping, QString::asprintf("%2.1f", static_cast<double>(record.f32(DevTableOffset::PvDamping))));
    SetDlgItemText(IdLower, Fixed3(record.f32(DevTableOffset::PvLowerRange)));
    SetDlgItemText(IdUpper, Fixed3(record.f32(DevTableOffset::PvUpperRange)));
    const int unitCode = record.u8(DevTableOffset::PvRangeUnit);
    SelectCode(IdUnit, unitCode);
    SetDlgItemText(IdUpperUnit, PvUnitName(unitCode));
    SetDlgItemText(IdLowerUnit, PvUnitName(unitCode));
    FillPvMapping(unitCode, false);
    for (int i = 1; i < 4; ++i)
        FillMapping(kMapLists[i], OtherDeviceVariables(SecondSensor(record)), record.u8(kMappingOffsets[i]));
    // Read back from the controls, after they were set, so that rounding is no change: a damping
    // of 1.26 shows as "1.3", and "1.3" is what Apply compares with.
    m_shown.pv = TypedPv();
    // Taken from the record and not from the lists, so a code that a list does not offer is still
    // remembered and can be sent back unchanged.
    for (int i = 0; i < 4; ++i)
        m_shown.mapping[static_cast<std::size_t>(i)] = record.u8(kMappingOffsets[i]);
    m_shown.alarmType = record.u8(kAlarmType);
    m_shown.protectType = record.u8(kProtectType);
    SelectCode(IdAlarmType, m_shown.alarmType);
    SelectCode(IdProtectType, m_shown.protectType);
    m_shown.direction = record.u8(kAlarmDirection);
    SelectCode(IdDirection, m_shown.direction);
    m_shown.highAlarm = Fixed3(record.f32(kHighAlarmCurrent));
    m_shown.lowAlarm = Fixed3(record.f32(kLowAlarmCurrent));
    SetDlgItemText(IdHighAlarm, m_shown.highAlarm);
    SetDlgItemText(IdLowAlarm, m_shown.lowAlarm);
    EnableByTypes();
    m_displayed = true;
}

void CVrZV718Temperature::EnableButtons(bool enable)
{
    for (int id : kJobButtons)
        EnableButton(id, enable);
    // Comes after the loop, so that the hardware type can disable the write-protect buttons again.
    if (enable)
        EnableByTypes();
}

bool CVrZV718Temperature::Ask(const QString& text)
{
    return platform::MessageBox(GetSafeHwnd(), text, QString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CVrZV718Temperature::Tell(const QString& text, UINT icon)
{
    platform::MessageBox(GetSafeHwnd(), text, QString(), MB_OK | icon);
}

// The texts are returned as typed, without parsing; a unit code of -1 means that no unit is
// selected.
PvSettings CVrZV718Temperature::TypedPv() const
{
    PvSettings s;
    s.damping = GetDlgItemText(IdDamping);
    s.upper = GetDlgItemText(IdUpper);
    s.lower = GetDlgItemText(IdLower);
    s.unitCode = ListCode(IdUnit);
    return s;
}
