/*
 * Runs a page that shows a device's sensor record and starts the jobs that read, write, verify,
 * zero and range-correct it. The page hooks take the current device index, blank the controls and,
 * on activation and refresh, start a read. ShowSensorData puts a record into both m_record and the
 * controls, and TakeWriteRequest builds the bytes to write from the controls, with m_record as the
 * fallback for the two lists. The write, verify and range jobs get their input as copies taken
 * before they start. Stopping the jobs from a page hook goes together with enabling the controls
 * and unlocking the page.
 */
#include "CDlgCellSetup.h"

#include "CellSetupIds.h"
#include "CellSetupTexts.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "fieldlink/LevelPressureOffsets.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>
#include <bit>
#include <cstdint>

using namespace cellsetup;

namespace {

constexpr int kSerialLength = 9;

} // namespace

CDlgCellSetup::CDlgCellSetup(QWidget* parent) : CTablePage(IDD, parent) {}

// Jobs are stopped first, while the page is still whole, because the job of OnReadValue holds a
// pointer to it.
CDlgCellSetup::~CDlgCellSetup()
{
    StopAllJobs();
    DestroyWindow();
}

void CDlgCellSetup::OnDestroy()
{
    StopAllJobs();
    CTablePage::OnDestroy();
}

BOOL CDlgCellSetup::OnInitDialog()
{
    CTablePage::OnInitDialog();
    if (auto* serial = GetDlgItemAs<QLineEdit>(IdSerial))
        serial->setMaxLength(kSerialLength);
    Localize();
    FillCombos();
    return TRUE;
}

bool CDlgCellSetup::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return CTablePage::OnMessage(message, wParam, lParam, result);
}

bool CDlgCellSetup::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<CDlgCellSetup> table[] = {
        {IdSet, BN_CLICKED, &CDlgCellSetup::OnSet},
        {IdVerify, BN_CLICKED, &CDlgCellSetup::OnVerify},
        {IdRefresh, BN_CLICKED, &CDlgCellSetup::OnRefresh},
        {IdPvZero, BN_CLICKED, &CDlgCellSetup::OnPvZero},
        {IdReadValue, BN_CLICKED, &CDlgCellSetup::OnReadValue},
        {IdDownload, BN_CLICKED, &CDlgCellSetup::OnDownload},
    };
    // The base page gets only the commands this table did not take.
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void CDlgCellSetup::Localize()
{
    setWindowTitle(CellText(TxtCaption));
    static constexpr std::pair<int, int> cellTexts[] = {
        {IdPressureTypeLabel, TxtPressureType}, {IdMakerLabel, TxtMaker},   {IdSerialLabel, TxtSerial},
        {IdSet, TxtSet},                        {IdHighLabel, TxtHigh},     {IdLowLabel, TxtLow},
        {IdPressureLabel, TxtPressure},         {IdTemperatureLabel, TxtTemperature},
        {IdVerify, TxtVerify},                  {IdZeroLabel, TxtZero},     {IdFactorKLabel, TxtFactorK},
        {IdFactorBLabel, TxtFactorB},           {IdUpLabel, TxtUp},         {IdDownLabel, TxtDown},
        {IdRefresh, TxtRefresh},
    };
    for (const auto& [control, text] : cellTexts)
        SetDlgItemText(control, CellText(text));
    static constexpr std::pair<int, int> sharedTexts[] = {
        {IdPvZero, TxtPvZeroButton}, {IdPointLabel, TxtPoint},       {IdValueLabel, TxtValue},
        {IdReadValue, TxtReadValue}, {IdDownload, TxtDownload},
    };
    for (const auto& [control, text] : sharedTexts)
        SetDlgItemText(control, PtConfigText(text));
    if (auto* group = GetDlgItemAs<QGroupBox>(IdRangeGroup))
        group->setTitle(PtConfigText(TxtRangeGroup));
    if (auto* point = GetDlgItemAs<QComboBox>(IdPoint)) {
        // Rebuilding the list for the language puts the choice back to the blank item. OnDownload
        // passes on the item data 0, 1 or 2 and not the text, so a translation does not change
        // what the job receives.
        CleanCombo(*point);
        point->addItem(QString(), 0);
        point->addItem(PtConfigText(TxtLowLimit), 1);
        point->addItem(PtConfigText(TxtUpLimit), 2);
        point->setCurrentIndex(0);
    }
}

// Besides rebuilding the two lists it blanks the values and units, including the four typed verify
// values, so nothing of an earlier device stays on the page.
void CDlgCellSetup::FillCombos()
{
    if (auto* type = GetDlgItemAs<QComboBox>(IdPressureType)) {
        CleanCombo(*type);
        // TakeWriteRequest sends an item's index as the device's code, so these four text ids must
        // be consecutive and in the order of the codes.
        for (int id = TxtTypePress; id < TxtTypePress + 4; ++id)
            type->addItem(CellText(id));
        type->setCurrentIndex(-1);
    }
    if (auto* maker = GetDlgItemAs<QComboBox>(IdMaker)) {
        CleanCombo(*maker);
        maker->addItem(CellText(TxtMakerPelvar));
        maker->addItem(CellText(TxtMakerOther));
        maker->setCurrentIndex(-1);
    }
    for (int id : {IdSerial, IdHigh, IdLow, IdPressure, IdTemperature, IdZero, IdFactorK, IdFactorB, IdUp, IdDown,
                   IdVerifyHigh, IdVerifyLow, IdVerifyPressure, IdVerifyTemperature})
        SetDlgItemText(id, QString());
    for (int id : kUnitLabels)
        SetDlgItemText(id, QString());
}

void CDlgCellSetup::CopyRecord()
{
    m_record = VrDevice::GetDeviceRecord(m_nDevIndex);
}

void CDlgCellSetup::DecideRangeControls()
{
    // Decided on the record as the link holds it now, so the first activation already knows the device.
    CopyRecord();
    // Without a current device the range controls are hidden, whatever the record holds.
    const bool shown = m_nDevIndex >= 0 && ShowsRangeCalibration(m_record);
    for (int id : kRangeControls)
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(shown);
}

// --- page hooks ---

void CDlgCellSetup::OnPageActive()
{
    m_wDeviceType = VrDevice::GetCurDeviceType();
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    // Jobs left from before are stopped ahead of the new read, and the controls are blanked before
    // StartRead, so that blanking cannot wipe out what the read brings.
    StopAllJobs();
    EnableControls(true); // a stopped job never got to enable them
    PageUnLock();
    SetProgress(0);
    Localize();
    FillCombos();
    DecideRangeControls();
    StartRead();
}

// Unlike an activation, a refresh stops no job and leaves the lock and the progress as they are.
void CDlgCellSetup::OnPageRefresh()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    Localize();
    FillCombos();
    DecideRangeControls();
    StartRead();
}

void CDlgCellSetup::OnPageLocalize()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    DecideRangeControls();
    Localize();
    FillCombos();
}

void CDlgCellSetup::OnPageStop()
{
    StopAllJobs();
    EnableControls(true);
    PageUnLock();
    SetProgress(0);
}

void CDlgCellSetup::OnPageDeActive()
{
    if (!IsBusy())
        PageUnLock();
    OnPageStop();
}

BOOL CDlgCellSetup::IsBusy()
{
    for (Slot slot : {SlotRead, SlotVerify, SlotPvZero, SlotSet})
        if (m_jobs.IsRunning(slot))
            return TRUE;
    return FALSE;
}

// With several jobs running, the end of one leaves the controls as they are; they are enabled only
// when none is left.
void CDlgCellSetup::OnJobEnded()
{
    if (!m_jobs.Any())
        EnableControls(true);
}

// --- showing ---

void CDlgCellSetup::ShowSensorData(const HartDevTable& record)
{
    // The record is kept as well as shown, because a code that a list cannot show must still be
    // there for TakeWriteRequest.
    m_record = record;
    const SensorView v = MakeSensorView(m_record);
    if (auto* type = GetDlgItemAs<QComboBox>(IdPressureType))
        type->setCurrentIndex(v.pressureType);
    if (auto* maker = GetDlgItemAs<QComboBox>(IdMaker))
        maker->setCurrentIndex(v.maker);
    SetDlgItemText(IdSerial, v.serial);
    SetDlgItemText(IdHigh, v.high);
    SetDlgItemText(IdLow, v.low);
    SetDlgItemText(IdPressure, v.pressure);
    SetDlgItemText(IdTemperature, v.temperature);
    SetDlgItemText(IdZero, v.zero);
    SetDlgItemText(IdFactorK, v.factorK);
    SetDlgItemText(IdFactorB, v.factorB);
    SetDlgItemText(IdUp, v.calibrationUp);
    SetDlgItemText(IdDown, v.calibrationDown);
    for (int id : kUnitLabels)
        SetDlgItemText(id, v.unit);
}

void CDlgCellSetup::EnableControls(bool enable)
{
    for (int id : kJobControls)
        EnableButton(id, enable);
}

void CDlgCellSetup::StopAllJobs()
{
    m_jobs.StopAll();
}

// Only Yes counts as consent; any other result is taken as a refusal.
bool CDlgCellSetup::Ask(const QString& text)
{
    return platform::MessageBox(GetSafeHwnd(), text, QString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CDlgCellSetup::Error(const QString& text)
{
    platform::MessageBox(GetSafeHwnd(), text, QString(), MB_OK | MB_ICONERROR);
}

// --- buttons ---

bool CDlgCellSetup::TakeWriteRequest(QByteArray& request)
{
    // The index is taken afresh, as the current device may have changed since the page was filled.
    // Without a device the user is told and `request` stays untouched, so a caller must stop on
    // false.
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    if (m_nDevIndex < 0) {
        Error(CellText(TxtNoDevice));
        return false;
    }
    // A list without a selection (the device reported a code the list does not hold) sends the
    // device's own code back, never a made-up one.
    auto chosen = [this](int list, std::size_t recordByte) {
        auto* box = GetDlgItemAs<QComboBox>(list);
        const int index = box ? box->currentIndex() : -1;
        // With four types in the list and a code of 7 in the record, nothing is selected, the
        // index is -1 and 7 goes out unchanged.
        return index >= 0 ? index : int(m_record.u8(recordByte));
    };
    request = SensorWriteRequest(chosen(IdPressureType, PressureOffset::BlockA0), GetDlgItemText(IdSerial),
                                 chosen(IdMaker, PressureOffset::BlockA1));
    return true;
}

void CDlgCellSetup::OnSet()
{
    QByteArray request;
    // The slot is tested first, so a second click during a write neither builds a request nor
    // brings up the message about a missing device.
    if (m_jobs.IsUnderWay(SlotSet) || !TakeWriteRequest(request))
        return;
    // The job may outlive this function, so it holds its own copy of the bytes.
    StartJob(SlotSet, [request](device::PageConversation& talk) { WriteSensor(talk, request); });
}

void CDlgCellSetup::OnVerify()
{
    const VerifyInput input{GetDlgItemText(IdVerifyHigh), GetDlgItemText(IdVerifyLow),
                            GetDlgItemText(IdVerifyPressure), GetDlgItemText(IdVerifyTemperature)};
    if (input.high.isEmpty() || input.low.isEmpty() || input.pressure.isEmpty() || input.temperature.isEmpty()) {
        platform::MessageBox(GetSafeHwnd(), CellText(TxtVerifyEmpty), QString(), MB_YESNO);
        return;
    }
    QByteArray request;
    // A verification carries the same sensor request as OnSet besides the four typed values, so it
    // too needs a current device.
    if (m_jobs.IsUnderWay(SlotVerify) || !TakeWriteRequest(request))
        return;
    StartJob(SlotVerify, [request, input](device::PageConversation& talk) { VerifySensor(talk, request, input); });
}

// Reads again without blanking the controls first, which OnPageRefresh does.
void CDlgCellSetup::OnRefresh()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
    StartRead();
}

void CDlgCellSetup::OnPvZero()
{
    if (Ask(PtConfigText(TxtAskPvZero)))
        StartJob(SlotPvZero, [](device::PageConversation& talk) { SetPvZero(talk); });
}

void CDlgCellSetup::OnReadValue()
{
    // This job captures the page itself and not copies, so it must not run on after the page is
    // gone.
    StartJob(SlotReadValue, [this](device::PageConversation& talk) { ReadPresentValue(talk); });
}

void CDlgCellSetup::OnDownload()
{
    if (!Ask(PtConfigText(TxtAskRangeCorrect)))
        return;
    // What the job downloads is taken now: the controls stay disabled while it runs.
    auto* pointList = GetDlgItemAs<QComboBox>(IdPoint);
    // A missing list or selection gives 0, the data of the blank item, so the job sees one value
    // for no chosen point.
    const int point = pointList && pointList->currentIndex() >= 0 ? pointList->currentData().toInt() : 0;
    const QString valueText = GetDlgItemText(IdValue);
    const WORD deviceType = m_wDeviceType;
    StartJob(SlotRangeCorrect, [point, valueText, deviceType](device::PageConversation& talk) {
        CorrectRange(talk, point, valueText, deviceType);
    });
}

// --- jobs ---

void CDlgCellSetup::StartRead()
{
    // While a read is under way m_record is not replaced by a fresh copy. StartJob is called in
    // either case, also without a device.
    if (m_nDevIndex >= 0 && !m_jobs.IsUnderWay(SlotRead))
        CopyRecord();
    StartJob(SlotRead, [](device::PageConversation& talk) { ReadSensor(talk); });
}
