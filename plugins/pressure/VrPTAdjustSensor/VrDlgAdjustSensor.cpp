/*
 * Runs the page that sends a new sensor range and pressure type to the chosen transmitter with
 * command 193. Choosing a code fills in the range field, and Download checks that field, asks for
 * confirmation and builds the request before a worker thread starts. The worker gets copies of the
 * window handle, device index and request, takes VrLock, tries the command up to three times and
 * posts MsgPageWorkDone, which enables the button again. The atomic m_bDownloading is shared by
 * both threads and bars a second download. The page hooks keep m_nDevIndex on the current device
 * and stop the worker when the page is left.
 */
#include "VrDlgAdjustSensor.h"

#include "AdjustSensorIds.h"
#include "AdjustSensorTexts.h"
#include "SensorRange.h"

#include "base/VrLock.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "global/SensorOptionLists.h"
#include "global/VrMea.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QComboBox>

using namespace adjustsensor;

namespace {

constexpr int kWorkerLockWait = 5;
// Attempts in total, not repeats after the first: pauses follow attempts 1 and 2, and the failure
// message follows attempt 3.
constexpr int kAttempts = 3;
constexpr int kAttemptPause = 200;
constexpr BYTE kSetSensorRange = 193;

} // namespace

VrDlgAdjustSensor::VrDlgAdjustSensor(QWidget* parent) : CTablePage(IDD, parent) {}

VrDlgAdjustSensor::~VrDlgAdjustSensor()
{
    // The worker uses this object's members, so it has to end before the window and the members
    // go.
    CleanThread(m_pThdDownload);
    DestroyWindow();
}

void VrDlgAdjustSensor::OnDestroy()
{
    CleanThread(m_pThdDownload);
    CTablePage::OnDestroy();
}

BOOL VrDlgAdjustSensor::OnInitDialog()
{
    CTablePage::OnInitDialog();
    Localize();
    if (auto* codes = GetDlgItemAs<QComboBox>(IdRangeCode)) {
        // The codes run "0E" to "9E": inserted in order, the list is sorted.
        for (const char* code : MeaCodeStr)
            codes->addItem(QString::fromUtf8(code));
        // Qt selects the first entry when items are added to an empty box. Without this line a
        // code would look chosen while the range field holds no value for it.
        codes->setCurrentIndex(-1);
    }
    return TRUE;
}

bool VrDlgAdjustSensor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrDlgAdjustSensor> table[] = {
        {MsgPageWorkDone, &VrDlgAdjustSensor::OnMsgWorkDone},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

bool VrDlgAdjustSensor::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgAdjustSensor> table[] = {
        {IdRangeCode, CBN_SELCHANGE, &VrDlgAdjustSensor::OnSelChangeRangeCode},
        {IdDownload, BN_CLICKED, &VrDlgAdjustSensor::OnBtnDownload},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void VrDlgAdjustSensor::Localize()
{
    if (!GetSafeHwnd())
        return;
    setWindowTitle(SenText(TxtCaption));
    SetDlgItemText(IdWarning, SenText(TxtWarning));
    SetDlgItemText(IdRangeCodeLabel, SenText(TxtRangeCode));
    SetDlgItemText(IdRangeLabel, SenText(TxtRange));
    SetDlgItemText(IdDownload, SenText(TxtDownload));
    SetDlgItemText(IdPressureLabel, SenText(TxtPressure));
    if (auto* types = GetDlgItemAs<QComboBox>(IdPressureType)) {
        // Takes the former entries from the front, one per pass. The count test makes the first
        // call, on a box still empty, remove nothing, and later calls replace the old language's
        // texts. The selection then goes back to the first type.
        for (int i = 0; i < kPressureTypeCount; ++i)
            if (types->count() > 0)
                types->removeItem(0);
        for (int i = 0; i < kPressureTypeCount; ++i)
            types->insertItem(i, SenText(kPressureTypeTexts[i]));
        types->setCurrentIndex(0);
    }
}

// --- page hooks ---

void VrDlgAdjustSensor::OnPageRefresh()
{
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
}

void VrDlgAdjustSensor::OnPageActive()
{
    OnPageRefresh();
}

// Another device of the same type chosen in the tree: the next download goes to it, not to the
// device the page was shown for.
void VrDlgAdjustSensor::OnPageSelected()
{
    OnPageRefresh();
}

void VrDlgAdjustSensor::OnPageStop()
{
    CleanThread(m_pThdDownload);
    // A worker that was told to stop returns without clearing the flag or posting its notice, so
    // both the flag and the button are put right here.
    m_bDownloading = false;
    EnableButton(IdDownload, TRUE);
    PageUnLock();
    SetProgress(0);
}

void VrDlgAdjustSensor::OnPageDeActive()
{
    // With no worker running, a page lock that is still set is stale and is dropped without a
    // question. The question below is then asked just for a running download.
    if (!IsBusy())
        PageUnLock();
    if (IsLock()) {
        const int answer =
            platform::MessageBox(GetSafeHwnd(), SenText(TxtLeaveWhileBusy), QString(), MB_YESNO | MB_ICONQUESTION);
        if (answer == IDYES)
            OnPageStop();
        else
            PageLock(); // the tab control keeps the page
    }
    if (!IsLock())
        OnPageStop();
}

void VrDlgAdjustSensor::OnPageLocalize()
{
    Localize();
}

BOOL VrDlgAdjustSensor::IsBusy()
{
    return m_pThdDownload.IsRunning();
}

// --- the range and its download ---

void VrDlgAdjustSensor::OnSelChangeRangeCode()
{
    auto* codes = GetDlgItemAs<QComboBox>(IdRangeCode);
    // Overwrites whatever was typed in the range field; the user may edit the result before the
    // download.
    SetDlgItemText(IdRange, codes ? VrMea::GetMeaValueByCode(codes->currentText()) : QString());
}

LRESULT VrDlgAdjustSensor::OnMsgWorkDone(WPARAM, LPARAM)
{
    EnableButton(IdDownload, TRUE);
    return 0;
}

void VrDlgAdjustSensor::OnBtnDownload()
{
    const sensorrange::RangeInput range = sensorrange::CheckRange(GetDlgItemText(IdRange));
    if (range.check == sensorrange::RangeCheck::Empty) {
        platform::MessageBox(GetSafeHwnd(), SenText(TxtRangeEmpty), QString(), MB_OK);
        return;
    }
    if (range.check == sensorrange::RangeCheck::NotAPositiveNumber) {
        platform::MessageBox(GetSafeHwnd(), SenText(TxtRangeNotNumber), QString(), MB_OK);
        return;
    }
    const int answer =
        platform::MessageBox(GetSafeHwnd(), SenText(TxtCalibrationLost), QString(), MB_YESNO | MB_ICONQUESTION);
    // The flag is tested after the question because the answer may come late. A negative index
    // means that no device is chosen.
    if (answer == IDNO || m_nDevIndex < 0 || m_bDownloading)
        return;
    const auto* types = GetDlgItemAs<QComboBox>(IdPressureType);
    // The index in the list is the pressure type byte. By the layout in SensorRange.h, 100 kPa
    // with the first type gives the five bytes 00 00 C8 42 00.
    const std::optional<QByteArray> built = sensorrange::RangeRequest(range.kPa, types ? types->currentIndex() : 0);
    if (!built)
        return;
    const QByteArray request = *built;
    EnableButton(IdDownload, FALSE);
    const HWND page = GetSafeHwnd();
    // A copy, so choosing another device in the tree during the download does not redirect the
    // remaining attempts.
    const int index = m_nDevIndex;
    m_pThdDownload.Join(); // a job that reported its end may still be leaving its thread
    // Set before the start: a worker that fails at once clears the flag, and setting it afterwards
    // would leave it on and refuse later downloads.
    m_bDownloading = true;
    m_pThdDownload.Start([this, page, index, request] { ThreadDownloadRange(page, index, request); });
}

void VrDlgAdjustSensor::ThreadDownloadRange(HWND page, int index, QByteArray request)
{
    // Without the link lock nothing is sent. Neither the page lock nor the progress has been
    // touched yet, so only the flag, the thread's state and the button need handling.
    if (!VrLock::TryLock(kWorkerLockWait)) {
        m_bDownloading = false;
        platform::Thread::FinishWork();
        platform::PostMessage(page, MsgPageWorkDone, 0, 0);
        return;
    }
    PageLock();
    SetProgress(30);
    if (!platform::Sleep(200))
        return; // the stopper frees the lock for this worker
    SetProgress(50);
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const HartReply reply = VrDevice::WaitHartTransact(kSetSensorRange, static_cast<BYTE>(index),
                                                           reinterpret_cast<const BYTE*>(request.constData()),
                                                           static_cast<BYTE>(request.size()));
        // Tested before the reply is judged, so a stopped worker neither processes an answer nor
        // opens a message box.
        if (platform::StopRequested())
            return;
        if (VrInfo::ProcessRspCode(index, reply, nullptr) == VrInfo::kAccepted)
            break;
        if (attempt == kAttempts)
            platform::MessageBox(page, SenText(TxtDownloadFailed), QString(), MB_OK);
        else if (!platform::Sleep(kAttemptPause))
            return;
    }
    // Reached after an accepted reply and after the third failure alike, so the locks are released
    // and the button returns in both cases.
    SetProgress(100);
    if (!platform::Sleep(100))
        return;
    SetProgress(0);
    VrLock::UnLock();
    PageUnLock();
    m_bDownloading = false;
    // Over before the notice: a Download pressed as soon as it comes starts the next one.
    platform::Thread::FinishWork();
    platform::PostMessage(page, MsgPageWorkDone, 0, 0);
}
