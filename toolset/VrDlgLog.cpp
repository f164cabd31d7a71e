/*
 * Moves four auto-save switches between the stored settings, integer fields and check boxes. A
 * static registrar links the template number to the function that builds the controls, so the
 * dialog is created by number. Opening loads the settings into the fields and then the boxes; OK
 * runs the same exchange backwards before it stores the fields. Cancel writes nothing, because no
 * setting is touched before OK.
 */
#include "toolset/VrDlgLog.h"

#include "toolset/ToolsetTexts.h"

#include "global/VrSetting.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace {

void SetUpLogDialog(QWidget* dialog)
{
    // The loop leaves row at 4, so OK and Cancel share the row below the four boxes, which each
    // span both columns.
    auto* layout = new QGridLayout(dialog);
    int row = 0;
    for (int id : {VrDlgLog::kIdDeviceScanLog, VrDlgLog::kIdPvScanLog, VrDlgLog::kIdPressAutoSave,
                   VrDlgLog::kIdTemperatureAutoSave}) {
        auto* box = new QCheckBox(dialog);
        platform::SetControlId(box, id);
        layout->addWidget(box, row++, 0, 1, 2);
    }
    auto* ok = new QPushButton(dialog);
    ok->setDefault(true);
    platform::SetControlId(ok, VrDlgLog::kIdOk);
    auto* cancel = new QPushButton(dialog);
    platform::SetControlId(cancel, VrDlgLog::kIdCancel);
    layout->addWidget(ok, row, 0);
    layout->addWidget(cancel, row, 1);
}

const platform::DialogTemplateRegistrar kLogTemplate({VrDlgLog::IDD, "IDD_AUTO_SAVE", &SetUpLogDialog});

} // namespace

VrDlgLog::VrDlgLog(QWidget* parent) : Dialog(IDD, parent)
{
}

BOOL VrDlgLog::OnInitDialog()
{
    Dialog::OnInitDialog();
    const VrSetting setting;
    m_nOneScanLog = setting.GetOneScanLogMark();
    m_nAllScanLog = setting.GetAllScanLogMark();
    m_nPressAutoSave = setting.GetPressAutoSave();
    m_nTemperatureAutoSave = setting.GetTemperatureAutoSave();
    // The fields must be loaded first, or the boxes would show their initial zeros.
    DoDataExchange(true);
    Localize();
    return TRUE;
}

void VrDlgLog::Localize()
{
    if (!GetSafeHwnd())
        return;
    setWindowTitle(ToolsetString(ToolsetText::AutoSaveTitle));
    SetDlgItemText(kIdDeviceScanLog, ToolsetString(ToolsetText::DeviceScanLog));
    SetDlgItemText(kIdPvScanLog, ToolsetString(ToolsetText::PvScanLog));
    SetDlgItemText(kIdPressAutoSave, ToolsetString(ToolsetText::PressureCalFile));
    SetDlgItemText(kIdTemperatureAutoSave, ToolsetString(ToolsetText::TemperatureCalFile));
    SetDlgItemText(kIdOk, ToolsetString(ToolsetText::Ok));
    SetDlgItemText(kIdCancel, ToolsetString(ToolsetText::Cancel));
}

bool VrDlgLog::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgLog> table[] = {
        {kIdOk, BN_CLICKED, &VrDlgLog::OnBnClickedOk},
        {kIdCancel, BN_CLICKED, &VrDlgLog::OnBnClickedCancel},
    };
    return platform::RunCommandTable(this, table, id, code) || Dialog::OnCommandTable(id, code);
}

void VrDlgLog::DoDataExchange(bool toControls)
{
    // Pointers to the members let one table serve both directions; a new switch needs its entry
    // here as well as its load and store calls.
    const std::pair<int, int*> fields[] = {
        {kIdDeviceScanLog, &m_nOneScanLog},
        {kIdPvScanLog, &m_nAllScanLog},
        {kIdPressAutoSave, &m_nPressAutoSave},
        {kIdTemperatureAutoSave, &m_nTemperatureAutoSave},
    };
    for (const auto& [id, field] : fields) {
        auto* box = GetDlgItemAs<QCheckBox>(id);
        if (!box)
            continue;
        // Any non-zero value shows as checked but comes back as 1, so a stored 5 is rewritten as 1
        // on OK.
        if (toControls)
            box->setChecked(*field != 0);
        else
            *field = box->isChecked() ? 1 : 0;
    }
}

void VrDlgLog::OnBnClickedOk()
{
    DoDataExchange(false);
    const VrSetting setting;
    setting.SetOneScanLogMart(m_nOneScanLog);
    setting.SetAllScanLogMark(m_nAllScanLog);
    setting.SetPressAutoSave(m_nPressAutoSave);
    setting.SetTemperatureAutoSave(m_nTemperatureAutoSave);
    EndDialog(IDOK);
}
