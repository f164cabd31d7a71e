// The buttons of the special commands page: each checks what the user typed or chose, asks, and
// starts its job with the request built here, on the UI thread.

#include "VrDlgSpecialCommand.h"

#include "PTSpecInput.h"
#include "PTSpecTexts.h"
#include "PTSpecView.h"

#include "device/PageConversation.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QLineEdit>

using namespace ptspec;

namespace {

// Keeps the low eight bits only, so callers must stay within 0 to 255; 200, for instance, travels
// as the single byte C8 hex.
QByteArray OneByte(int value)
{
    return QByteArray(1, static_cast<char>(value));
}

} // namespace

// Common path of the plain set buttons. The job runs on the slot's worker after the handler has
// returned, so the lambda copies the command, data and text ids instead of referring to the
// caller's variables.
void VrDlgSpecialCommand::StartSetJob(Slot slot, BYTE command, const QByteArray& data, int successText,
                                      int failureText)
{
    StartJob(slot, [command, data, successText, failureText](device::PageConversation& talk) {
        talk.Progress(30);
        // A false result means the job was stopped during the wait; returning here leaves the
        // device untouched, because nothing has been sent yet.
        if (!talk.Pause(200))
            return;
        talk.Progress(50);
        // Makes up to three attempts and shows the success or failure text itself, so the returned
        // bool is not needed here.
        ConfirmedOperation(talk, command, data, successText, failureText);
    });
}

void VrDlgSpecialCommand::OnSetLcd()
{
    if (!Ask(TxtAskLcd))
        return;
    // A list that shows no row (the device gave a code it does not hold) sends nothing.
    const int code = ListIndex(IdLcdList);
    if (code >= 0)
        StartSetJob(SlotLcd, 191, OneByte(code), TxtLcdSet, TxtLcdFailed);
}

void VrDlgSpecialCommand::OnSetLocal()
{
    if (!Ask(TxtAskLocal))
        return;
    // The row number itself is the code sent, so the order of the list's rows must match the
    // device's codes: row 3 goes out as byte 3.
    const int code = ListIndex(IdLocalList);
    if (code >= 0)
        StartSetJob(SlotLocal, 202, OneByte(code), TxtLocalSet, TxtLocalFailed);
}

void VrDlgSpecialCommand::OnSetSmallSignal()
{
    const QString text = GetDlgItemText(IdSmallSignal);
    // The text is checked before the question, so the user is never asked to confirm a value that
    // would then be refused.
    const std::optional<float> cut = SmallSignalInput(m_build, text);
    if (!cut) {
        Say(PTSpecText(TxtSmallSignalRange));
        // The user-unit build puts the device's own value back into the edit.
        if (UserUnitBuild())
            SetDlgItemText(IdSmallSignal, DeviceView().smallSignal);
        return;
    }
    if (!Ask(TxtAskSmallSignal))
        return;
    // The value can still fail to become a request; the button then ends without a message and no
    // job starts.
    if (const std::optional<QByteArray> request = SmallSignalRequest(*cut))
        StartSetJob(SlotSmallSignal, 199, *request, TxtSmallSignalSet, TxtSmallSignalFailed);
}

void VrDlgSpecialCommand::OnRestoreRange()
{
    // Command 188 serves several operations and its data byte selects one: 22 here, 23 for the PV
    // zero, 24 for the factory settings and 40 for saving the default. The read jobs send it with
    // 0.
    if (Ask(TxtAskRange))
        StartSetJob(SlotRange, 188, OneByte(22), TxtRangeRestored, TxtRangeFailed);
}

void VrDlgSpecialCommand::OnRestorePvZero()
{
    if (Ask(TxtAskPvZero))
        StartSetJob(SlotPvZero, 188, OneByte(23), TxtPvZeroRestored, TxtPvZeroFailed);
}

void VrDlgSpecialCommand::OnRestoreFactory()
{
    // This does not use StartSetJob because a confirmed restore has a further step: RestoreFactory
    // takes the device offline, and it does so only after the device accepted the command.
    if (Ask(TxtAskFactory))
        StartJob(SlotFactory, [](device::PageConversation& talk) { RestoreFactory(talk); });
}

void VrDlgSpecialCommand::OnSaveDefault()
{
    if (!Ask(TxtAskSaveDefault))
        return;
    // The builds differ in when they stop. The user-unit build ends at the first accepted answer
    // and shows a message box; the other sends the same request three times and reports each
    // answer to the information pane.
    if (UserUnitBuild()) {
        StartJob(SlotSaveDefault, [](device::PageConversation& talk) {
            talk.Progress(30);
            if (!talk.Pause(200))
                return;
            talk.Progress(50);
            ConfirmedOperation(talk, 188, OneByte(40), TxtSaveDefaultDone, TxtSaveDefaultFailed, 1000);
        });
    } else {
        StartJob(SlotSaveDefault, [](device::PageConversation& talk) { SaveDefaultThreeTimes(talk); });
    }
}

// --- the user-unit build ---

void VrDlgSpecialCommand::OnSetUserMode()
{
    if (!Ask(TxtAskUserMode))
        return;
    const int mode = ListIndex(IdModeList);
    if (mode < 0)
        return;
    StartJob(SlotUserMode, [mode](device::PageConversation& talk) {
        talk.Progress(35);
        // Unlike ConfirmedOperation, this sends one cycle without further attempts and shows a box
        // only for a refusal, so a successful change brings no message.
        UserUnitOperation(talk, 130, OneByte(mode), TxtUserModeFailed);
    });
}

void VrDlgSpecialCommand::OnSetPoints()
{
    if (!Ask(TxtAskPoints))
        return;
    auto* points = GetDlgItemAs<QComboBox>(IdPointsList);
    bool ok = false;
    // The number shown is sent, not the row. The flag starts as false and stays so when the
    // control is missing, so one test covers both a missing list and a text that is no number.
    const int n = points ? points->currentText().toInt(&ok) : 0;
    if (!ok)
        return;
    StartJob(SlotPoints, [n](device::PageConversation& talk) {
        talk.Progress(35);
        UserUnitOperation(talk, 136, OneByte(n), TxtPointsFailed);
    });
}

void VrDlgSpecialCommand::OnSetUserSetup()
{
    // The EU values must be numbers; a typed text that is none puts both shown values back.
    const std::optional<float> eu0 = UserValueInput(GetDlgItemText(IdEu0));
    const std::optional<float> eu100 = UserValueInput(GetDlgItemText(IdEu100));
    if (!eu0 || !eu100) {
        Say(EuInvalidText());
        SetDlgItemText(IdEu0, m_eu0Shown);
        SetDlgItemText(IdEu100, m_eu100Shown);
        return;
    }
    if (!Ask(TxtAskUserSetup))
        return;
    // A list that shows no row sends the device's own code back unchanged.
    const int classRow = ListIndex(IdClassList);
    const int classCode = classRow >= 0 ? UserClassCode(classRow) : m_deviceClass;
    // A unit code has meaning only within its class. A chosen row gives the code from that class's
    // list; without one, the device's unit is kept only while the class is unchanged, and a
    // changed class sends 0.
    int unitCode = 0;
    const int unitRow = ListIndex(IdUnitList);
    const CodeTable units = UserUnitList(classRow);
    if (unitRow >= 0 && unitRow < units.count)
        unitCode = units.GetCode(unitRow);
    else if (classCode == m_deviceClass)
        unitCode = m_deviceUnit;
    const int modeRow = ListIndex(IdModeList);
    const int mode = modeRow >= 0 ? modeRow : m_deviceMode;
    const std::optional<QByteArray> request =
        UserSetupRequest(static_cast<BYTE>(classCode), static_cast<BYTE>(unitCode), GetDlgItemText(IdUnitText), *eu0, *eu100);
    if (!request)
        return;
    // The setup goes first and the mode follows as a command of its own. A refused setup shows its
    // failure but does not hold back the mode; only a stopped job does.
    StartJob(SlotUserSetup, [setup = *request, mode](device::PageConversation& talk) {
        talk.Progress(45);
        UserUnitOperation(talk, 131, setup, TxtUserSetupFailed);
        if (talk.Stopped())
            return;
        UserUnitOperation(talk, 130, OneByte(mode), TxtUserModeFailed);
    });
}

void VrDlgSpecialCommand::OnSetTable()
{
    if (m_nDevIndex < 0)
        return;
    auto* points = GetDlgItemAs<QComboBox>(IdPointsList);
    const int n = points ? points->currentText().toInt() : 0;
    QStringList x, y;
    // All the edits are read whatever the chosen number of points; that number goes to the check
    // separately.
    for (int i = 0; i < kTablePoints; ++i) {
        x << GetDlgItemText(XEdit(i));
        y << GetDlgItemText(YEdit(i));
    }
    const TableCheck check = CheckUserTable(x, y, n);
    // Text id 0 means the table passed. Otherwise emptyX and emptyY, when not negative, are the
    // indexes of the edits to clear.
    if (check.textId != 0) {
        Say(PTSpecText(check.textId));
        if (check.emptyX >= 0)
            SetDlgItemText(XEdit(check.emptyX), QString());
        if (check.emptyY >= 0)
            SetDlgItemText(YEdit(check.emptyY), QString());
        return;
    }
    // Every point's request is built before anything is sent: X points, then Y points.
    std::vector<QByteArray> requests;
    for (int table = 0; table < 2; ++table) {
        const std::vector<float>& values = table == 0 ? check.x : check.y;
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            const std::optional<QByteArray> request = TablePointRequest(table, i, values[i]);
            // One value without a request abandons the whole table before the question is asked,
            // so the device does not receive part of it for this reason.
            if (!request)
                return;
            requests.push_back(*request);
        }
    }
    if (!Ask(TxtAskTable))
        return;
    // The vector moves into the job, which then owns it. With three values per axis it holds six
    // requests, sent as X0, X1, X2, Y0, Y1, Y2.
    StartJob(SlotTable, [requests = std::move(requests)](device::PageConversation& talk) {
        talk.Progress(45);
        for (const QByteArray& request : requests) {
            if (talk.Stopped())
                return;
            // A failing point does not stop the table: each one shows its failure.
            UserUnitOperation(talk, 134, request, TxtTableFailed);
        }
    });
}

// --- the display build ---

void VrDlgSpecialCommand::OnSetLogo()
{
    if (Ask(TxtAskLogo))
        StartSetJob(SlotLogo, 138, LogoRequest(GetDlgItemText(IdLogo)), TxtLogoSet, TxtLogoFailed);
}

void VrDlgSpecialCommand::OnSetDigits()
{
    if (!Ask(TxtAskDigits))
        return;
    const int digits = ListIndex(IdDigitsList);
    // The request has two bytes, a leading 0 and the row, so row 2 goes out as 00 02.
    // ReadDisplayJob uses the same command with a leading 1 to read.
    if (digits >= 0)
        StartSetJob(SlotDigits, 139, QByteArray(1, 0) + OneByte(digits), TxtDigitsSet, TxtDigitsFailed);
}

void VrDlgSpecialCommand::OnSetManufacturer()
{
    if (!Ask(TxtAskManufacturer))
        return;
    const QString text = GetDlgItemText(IdManufacturer);
    // The text is judged only after the user agreed. A refused one shows the same failure text as
    // a failed job, and the edit is emptied.
    if (!IsManufacturer(text)) {
        Say(PTSpecText(TxtManufacturerFailed));
        SetDlgItemText(IdManufacturer, QString());
        return;
    }
    StartSetJob(SlotManufacturer, 205, ManufacturerRequest(text), TxtManufacturerSet, TxtManufacturerFailed);
}

void VrDlgSpecialCommand::OnSetCount()
{
    if (!Ask(TxtAskCount))
        return;
    const std::optional<int> count = CountInput(GetDlgItemText(IdCount));
    if (!count) {
        Say(PTSpecText(TxtCountFailed));
        SetDlgItemText(IdCount, QString());
        return;
    }
    // Tested before the manufacturer row is shown or hidden; otherwise the page would change for a
    // count that is not going to be sent.
    if (m_nDevIndex < 0 || m_jobs.IsRunning(SlotCount))
        return;
    // Count 1 offers no manufacturer.
    for (int id : kManufacturerRow)
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(*count != 1);
    StartSetJob(SlotCount, 206, OneByte(*count), TxtCountSet, TxtCountFailed);
}
