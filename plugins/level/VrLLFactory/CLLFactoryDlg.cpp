/*
 * Runs the factory page, on which angle, coefficient and long address values are read, calculated
 * and written. A click reaches OnCommandTable, which either starts the read listed in kReadButtons
 * or calls a handler. Calculations only fill an edit; the write handlers take their values from
 * the edits and build the requests before starting a job, so a write job receives finished
 * requests. Each read and write has a slot of its own in m_jobs. Jobs are stopped when the page
 * stops, when the device changes and before the window goes.
 */
#include "CLLFactoryDlg.h"

#include "FactoryIds.h"
#include "FactoryTexts.h"

#include "device/VrDevice.h"
#include "global/TypedNumber.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QGroupBox>
#include <QLineEdit>

using namespace llfactory;

namespace {

// Ties a read button to the slot and the job it starts. OnCommandTable and Localize both loop over
// the table of these, so a new row gets its click handling and its caption without further code.
struct ReadButton {
    int id;
    CLLFactoryDlg::Slot slot;
    ReadJob job;
};

constexpr ReadButton kReadButtons[] = {
    {IdReadNegativeVoltage, CLLFactoryDlg::SlotReadNegativeVoltage, ReadJob::NegativeVoltage},
    {IdReadPositiveVoltage, CLLFactoryDlg::SlotReadPositiveVoltage, ReadJob::PositiveVoltage},
    {IdReadAngleValues, CLLFactoryDlg::SlotReadAngleValues, ReadJob::AngleValues},
    {IdReadLowTemperature, CLLFactoryDlg::SlotReadLowTemperature, ReadJob::LowTemperature},
    {IdReadHighTemperature, CLLFactoryDlg::SlotReadHighTemperature, ReadJob::HighTemperature},
    {IdReadCoefficient, CLLFactoryDlg::SlotReadCoefficient, ReadJob::Coefficient},
    {IdReadLongAddress, CLLFactoryDlg::SlotReadLongAddress, ReadJob::LongAddress},
    {IdReadCurrentAngle, CLLFactoryDlg::SlotReadCurrentAngle, ReadJob::CurrentAngle},
    {IdReadCurrentVoltage, CLLFactoryDlg::SlotReadCurrentVoltage, ReadJob::CurrentVoltage},
};

// The edits of numbers (the long address apart).
constexpr int kValueEdits[] = {IdNegativeVoltage, IdNegativeAngle,  IdPositiveVoltage, IdPositiveAngle,
                               IdAngleStandard,   IdAngleImbalance, IdLowTemperature,  IdLowVoltage,
                               IdHighTemperature, IdHighVoltage,    IdCoefficient,     IdVoltageImbalance};

// The starting contents of the two angle edits. OnCalculateAngle takes the angles from the edits,
// so a user can replace them.
constexpr float kNegativeAngle = -6.0f;
constexpr float kPositiveAngle = 6.0f;

} // namespace

CLLFactoryDlg::CLLFactoryDlg(QWidget* parent) : CTablePage(IDD, parent) {}

// The jobs' lambdas hold this page by pointer, so they are stopped before the window and the
// members go. OnDestroy does the same for a window that is destroyed ahead of its object.
CLLFactoryDlg::~CLLFactoryDlg()
{
    StopJobs();
    DestroyWindow();
}

void CLLFactoryDlg::OnDestroy()
{
    StopJobs();
    CTablePage::OnDestroy();
}

BOOL CLLFactoryDlg::OnInitDialog()
{
    CTablePage::OnInitDialog();
    // The values the page starts with: the default end angles, no imbalance, no coefficient.
    SetDlgItemText(IdNegativeAngle, ValueText(kNegativeAngle));
    SetDlgItemText(IdPositiveAngle, ValueText(kPositiveAngle));
    SetDlgItemText(IdAngleImbalance, ValueText(0.0f));
    SetDlgItemText(IdCoefficient, ValueText(0.0f));
    SetDlgItemText(IdLongAddress, QStringLiteral("0"));
    // QLineEdit sends editingFinished on Return or loss of focus, not when code sets the text, so
    // Reformat can write to the edit without calling itself. The id is captured by value because
    // the loop variable is gone when the signal arrives.
    for (int id : kValueEdits)
        if (auto* edit = GetDlgItemAs<QLineEdit>(id))
            QObject::connect(edit, &QLineEdit::editingFinished, this, [this, id] { Reformat(id); });
    if (auto* edit = GetDlgItemAs<QLineEdit>(IdLongAddress))
        QObject::connect(edit, &QLineEdit::editingFinished, this, [this] { Reformat(IdLongAddress); });
    Localize();
    return TRUE;
}

bool CLLFactoryDlg::OnCommandTable(UINT id, int code)
{
    if (code == BN_CLICKED) {
        // Read buttons are looked up first in their own table, since they need a slot and a job,
        // which the handlers in the command table below do not receive.
        for (const ReadButton& button : kReadButtons) {
            if (static_cast<int>(id) == button.id) {
                StartRead(button.slot, button.job);
                return true;
            }
        }
    }
    static constexpr platform::CommandEntry<CLLFactoryDlg> table[] = {
        {IdCalculateAngle, BN_CLICKED, &CLLFactoryDlg::OnCalculateAngle},
        {IdCalculateCoefficient, BN_CLICKED, &CLLFactoryDlg::OnCalculateCoefficient},
        {IdWriteAngleValues, BN_CLICKED, &CLLFactoryDlg::OnWriteAngleValues},
        {IdWriteCoefficient, BN_CLICKED, &CLLFactoryDlg::OnWriteCoefficient},
        {IdWriteLongAddress, BN_CLICKED, &CLLFactoryDlg::OnWriteLongAddress},
    };
    return platform::RunCommandTable(this, table, id, code) || CTablePage::OnCommandTable(id, code);
}

void CLLFactoryDlg::Localize()
{
    setWindowTitle(FactoryText(TxtCaption));
    static constexpr std::pair<int, int> groups[] = {
        {IdAngleGroup, TxtAngleGroup}, {IdCoefficientGroup, TxtCoefficientGroup}, {IdLongAddressGroup, TxtLongAddressGroup}};
    for (const auto& [control, text] : groups)
        if (auto* group = GetDlgItemAs<QGroupBox>(control))
            group->setTitle(FactoryText(text));
    static constexpr std::pair<int, int> texts[] = {
        {IdNegativeVoltageLabel, TxtNegativeVoltage}, {IdPositiveVoltageLabel, TxtPositiveVoltage},
        {IdAngleStandardLabel, TxtAngleStandard},     {IdAngleImbalanceLabel, TxtAngleImbalance},
        {IdNegativeAngleLabel, TxtNegativeAngle},     {IdPositiveAngleLabel, TxtPositiveAngle},
        {IdVoltageImbalanceLabel, TxtVoltageImbalance}, {IdReadCurrentAngle, TxtReadCurrentAngle},
        {IdReadCurrentVoltage, TxtReadCurrentVoltage}, {IdLowTemperatureLabel, TxtLowTemperature},
        {IdHighTemperatureLabel, TxtHighTemperature}, {IdLowVoltageLabel, TxtLowVoltage},
        {IdHighVoltageLabel, TxtHighVoltage},         {IdCoefficientLabel, TxtCoefficient},
        {IdLongAddressLabel, TxtLongAddress},         {IdWriteAngleValues, TxtWrite},
        {IdWriteCoefficient, TxtWrite},               {IdWriteLongAddress, TxtWrite},
        {IdCalculateAngle, TxtCalculate},             {IdCalculateCoefficient, TxtCalculate},
    };
    for (const auto& [control, text] : texts)
        SetDlgItemText(control, FactoryText(text));
    // The two buttons left out got captions of their own from the table above; without this test
    // the plain Read text would replace them.
    for (const ReadButton& button : kReadButtons)
        if (button.id != IdReadCurrentAngle && button.id != IdReadCurrentVoltage)
            SetDlgItemText(button.id, FactoryText(TxtRead));
}

// --- page hooks ---

void CLLFactoryDlg::OnPageActive()
{
    Localize();
    StopJobs();
    PageUnLock();
    SetProgress(0);
    // With the index stored here, a later TakeDevice for the same device finds no change and
    // leaves the jobs alone.
    m_nDevIndex = VrDevice::GetCurrentDeviceIndex();
}

void CLLFactoryDlg::OnPageSelected()
{
    TakeDevice();
}

void CLLFactoryDlg::OnPageStop()
{
    // Jobs are stopped ahead of the unlock and the progress reset, since one still running could
    // go on without the lock or move the progress again.
    StopJobs();
    PageUnLock();
    SetProgress(0);
}

void CLLFactoryDlg::OnPageDeActive()
{
    OnPageStop();
}

void CLLFactoryDlg::OnPageLocalize()
{
    Localize();
}

void CLLFactoryDlg::StopJobs()
{
    m_jobs.StopAll();
}

void CLLFactoryDlg::TakeDevice()
{
    const int current = VrDevice::GetCurrentDeviceIndex();
    // Selecting the page again for the same device must not cut off work under way. With index 2
    // stored and 2 current nothing happens; with 3 current the jobs are stopped and 3 is stored.
    if (current == m_nDevIndex)
        return;
    // Work begun for the device selected before ends with it.
    OnPageStop();
    m_nDevIndex = current;
}

// --- showing and reading the edits ---

void CLLFactoryDlg::Show(const std::vector<ShownText>& texts)
{
    for (const ShownText& shown : texts)
        SetDlgItemText(shown.control, shown.text);
}

void CLLFactoryDlg::Reformat(int id)
{
    // Tidies the text once editing ends. Text that cannot be read stays as typed and brings no
    // message; the message comes when a button needs the value. The long address is handled apart,
    // as a whole number rather than a float.
    const QString text = GetDlgItemText(id);
    if (id == IdLongAddress) {
        if (const std::optional<DWORD> address = ReadLongAddress(text))
            SetDlgItemText(id, QString::number(*address));
        return;
    }
    if (const std::optional<float> value = ReadTypedNumber<float>(text))
        SetDlgItemText(id, ValueText(*value));
}

void CLLFactoryDlg::Say(const QString& text)
{
    platform::MessageBox(GetSafeHwnd(), text, QString(), MB_OK | MB_ICONERROR);
}

// Reads one edit as a number. On failure it shows the message itself and moves the focus to that
// edit, so a caller has only to give up on an empty result, and should not read further edits,
// which could bring up a second message.
std::optional<float> CLLFactoryDlg::TypedValue(int id)
{
    const std::optional<float> value = ReadTypedNumber<float>(GetDlgItemText(id));
    if (!value) {
        Say(FactoryText(TxtNotANumber));
        if (QWidget* edit = GetDlgItem(id))
            edit->setFocus();
    }
    return value;
}

// --- buttons ---

void CLLFactoryDlg::OnCalculateAngle()
{
    // Each read depends on the one before, so the first bad edit gives one message and the rest
    // are not looked at. If the positive angle is no number, for example, both voltages stay empty
    // without being read.
    const std::optional<float> negativeAngle = TypedValue(IdNegativeAngle);
    const std::optional<float> positiveAngle = negativeAngle ? TypedValue(IdPositiveAngle) : std::nullopt;
    const std::optional<float> negativeVoltage = positiveAngle ? TypedValue(IdNegativeVoltage) : std::nullopt;
    const std::optional<float> positiveVoltage = negativeVoltage ? TypedValue(IdPositiveVoltage) : std::nullopt;
    // A value in the last link of the chain means the three before it have one too, which is what
    // allows all four to be dereferenced below.
    if (!positiveVoltage)
        return;
    const std::optional<float> standard =
        AngleStandard(*negativeAngle, *positiveAngle, *negativeVoltage, *positiveVoltage);
    // Four readable numbers can still give no result; the edit then keeps what it showed before.
    if (!standard) {
        Say(FactoryText(TxtCannotCalculate));
        return;
    }
    // Nothing is sent yet. OnWriteAngleValues reads this edit again, so what goes to the device is
    // the number shown there, including any change the user makes in between.
    SetDlgItemText(IdAngleStandard, ValueText(*standard));
}

void CLLFactoryDlg::OnCalculateCoefficient()
{
    // The same chain as in OnCalculateAngle: temperatures first, then voltages, stopping at the
    // first edit that holds no number.
    const std::optional<float> low = TypedValue(IdLowTemperature);
    const std::optional<float> high = low ? TypedValue(IdHighTemperature) : std::nullopt;
    const std::optional<float> lowVoltage = high ? TypedValue(IdLowVoltage) : std::nullopt;
    const std::optional<float> highVoltage = lowVoltage ? TypedValue(IdHighVoltage) : std::nullopt;
    if (!highVoltage)
        return;
    const std::optional<float> coefficient = TemperatureCoefficient(*low, *high, *lowVoltage, *highVoltage);
    if (!coefficient) {
        Say(FactoryText(TxtCannotCalculate));
        return;
    }
    // Goes to the edit only; the coefficient's own write button takes it from there.
    SetDlgItemText(IdCoefficient, ValueText(*coefficient));
}

// The job kind is captured by value, because the lambda may run after this call has returned.
void CLLFactoryDlg::StartRead(Slot slot, ReadJob job)
{
    StartJob(slot, [this, job](device::PageConversation& talk) { RunRead(talk, job); });
}

void CLLFactoryDlg::OnWriteAngleValues()
{
    // Asked before the edits are read, so another click during a write neither brings up messages
    // about the edits nor starts a second write.
    if (m_jobs.IsUnderWay(SlotWriteAngleValues))
        return;
    const std::optional<float> voltageImbalance = TypedValue(IdVoltageImbalance);
    const std::optional<float> standard = voltageImbalance ? TypedValue(IdAngleStandard) : std::nullopt;
    const std::optional<float> angleImbalance = standard ? TypedValue(IdAngleImbalance) : std::nullopt;
    if (!angleImbalance)
        return;
    // The requests are made here and not in the job, so a value that gives no request ends the
    // click before any job has started.
    const auto writes = AngleWriteRequests(*voltageImbalance, *standard, *angleImbalance);
    if (!writes)
        return;
    // The lambda owns a copy of the requests: the job may outlast this call, and later typing in
    // the edits does not change what it sends.
    StartJob(SlotWriteAngleValues, [this, writes = *writes](device::PageConversation& talk) {
        WriteAngleValues(talk, writes);
    });
}

void CLLFactoryDlg::OnWriteCoefficient()
{
    if (m_jobs.IsUnderWay(SlotWriteCoefficient))
        return;
    const std::optional<float> coefficient = TypedValue(IdCoefficient);
    if (!coefficient)
        return;
    // A readable number is not enough, as the request itself may still be refused; in that case no
    // job starts and the edit is left unchanged.
    const std::optional<levelcmd::Request> write = CoefficientWriteRequest(*coefficient);
    if (!write)
        return;
    StartJob(SlotWriteCoefficient, [this, write = *write](device::PageConversation& talk) {
        WriteCoefficient(talk, write);
    });
}

void CLLFactoryDlg::OnWriteLongAddress()
{
    if (m_jobs.IsUnderWay(SlotWriteLongAddress))
        return;
    // The address does not go through TypedValue, because it is no float and has a message of its
    // own about its range.
    const std::optional<DWORD> address = ReadLongAddress(GetDlgItemText(IdLongAddress));
    const std::optional<levelcmd::Request> write = address ? LongAddressWriteRequest(*address) : std::nullopt;
    // Covers two cases with one message: text that is no address, and an address for which no
    // request could be built.
    if (!write) {
        Say(FactoryText(TxtLongAddressRange));
        if (QWidget* edit = GetDlgItem(IdLongAddress))
            edit->setFocus();
        return;
    }
    // As with the other writes, the job carries a copy of the request made from the text at the
    // time of the click.
    StartJob(SlotWriteLongAddress, [this, write = *write](device::PageConversation& talk) {
        WriteLongAddress(talk, write);
    });
}
