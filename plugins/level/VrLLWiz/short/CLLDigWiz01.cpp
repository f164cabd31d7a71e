/*
 * Reads the RTD flag and the process temperature and collects the temperature the next step will
 * send. Enter starts the read, and Show stores the flag and unit in the run's shared digital data
 * and fills the controls. Next adds the entered number to the same data, where CLLDigWiz02 picks
 * it up together with the unit.
 */
#include "short/CLLDigWiz01.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "fieldlink/MakerRecordOffsets.h"
#include "global/TableAliases.h"

#include <QLineEdit>

using namespace wizid;

namespace LLDigWiz {

namespace {

constexpr std::size_t kProcessTemperature = 5; // parameter 5 of command 128

} // namespace

CLLDigWiz01::CLLDigWiz01(WizardHost& host, WizardRun& run) : CWizStep(6042, host, run)
{
    SetTexts({{IdNote, 12060}});
}

BOOL CLLDigWiz01::OnInitDialog()
{
    CWizStep::OnInitDialog();
    ReformatOnLeave(IdTempEdit);
    return TRUE;
}

void CLLDigWiz01::Enter()
{
    if (TakeDevice() < 0)
        return;
    const std::vector<Request> reads = {
        {levelcmd::kReadCode, levelcmd::ReadCodeRequest(levelcmd::Code::RtdInstalled)},
        {levelcmd::kReadParameter, levelcmd::ReadParameterRequest(levelcmd::Parameter::ProcessTemperature)}};
    StartJob(SlotEnter, kJobLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 Show(end.record);
             });
}

void CLLDigWiz01::Show(const HartDevTable& record)
{
    WizardRun::Digital& digital = Run().digital;
    // Tables are indexed by code or parameter number: the flag is byte 11 of table 132 and the
    // unit byte 5 of table 128. The temperature is a 4-byte float, so it starts 20 bytes into its
    // table.
    digital.rtdInstalled = record.u8(MakerRecordOffset::ByteTable132 + 11);
    digital.unit = record.u8(MakerRecordOffset::ByteTable128 + kProcessTemperature);
    m_bRead = true;
    SetDlgItemText(IdUnitLabel, CodeTable(TemperatureUnitTable).GetStrByCode(digital.unit));
    const float temperature = record.f32(MakerRecordOffset::FloatTable128 + 4 * kProcessTemperature);
    SetDlgItemText(IdTempEdit, QString::asprintf("%f", static_cast<double>(temperature)));
    // Flag 0 makes the edit writable and flag 1 ends the wizard. Another value does neither, and
    // Next then takes the temperature as shown.
    if (digital.rtdInstalled == 0)
        GetDlgItemAs<QLineEdit>(IdTempEdit)->setReadOnly(false);
    else if (digital.rtdInstalled == 1)
        Host().ShowFinish(); // the RTD measures the temperature: nothing to enter
}

CWizStep::Verdict CLLDigWiz01::Next()
{
    if (!m_bRead)
        return Verdict::Go; // nothing was read, and nothing will be sent
    const std::optional<float> temperature = TypedNumber(IdTempEdit);
    if (!temperature)
        return Verdict::Stay;
    // The number is kept without conversion, so it belongs with the unit that Show stored.
    Run().digital.entered = *temperature;
    return Verdict::Go;
}

} // namespace LLDigWiz
