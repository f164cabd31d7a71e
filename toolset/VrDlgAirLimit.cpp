/*
 * Lets the user view and change the air stable limit. The registered template builds the controls
 * without texts, OnInitDialog has Localize fill them in and shows the stored limit, and OK writes
 * the typed value back to the settings.
 */
#include "toolset/VrDlgAirLimit.h"

#include "toolset/ToolsetTexts.h"

#include "global/TypedNumber.h"
#include "global/VrSetting.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

void SetUpAirLimitDialog(QWidget* dialog)
{
    auto* layout = new QGridLayout(dialog);
    auto* edit = new QLineEdit(dialog);
    platform::SetControlId(edit, VrDlgAirLimit::kIdLimit);
    auto* ok = new QPushButton(dialog);
    ok->setDefault(true);
    platform::SetControlId(ok, VrDlgAirLimit::kIdOk);
    auto* cancel = new QPushButton(dialog);
    platform::SetControlId(cancel, VrDlgAirLimit::kIdCancel);
    layout->addWidget(edit, 0, 0, 1, 2);
    layout->addWidget(ok, 1, 0);
    layout->addWidget(cancel, 1, 1);
}

const platform::DialogTemplateRegistrar kAirLimitTemplate({VrDlgAirLimit::IDD, "IDD_AIR_LIMIT", &SetUpAirLimitDialog});

} // namespace

VrDlgAirLimit::VrDlgAirLimit(QWidget* parent) : Dialog(IDD, parent)
{
}

BOOL VrDlgAirLimit::OnInitDialog()
{
    Dialog::OnInitDialog();
    Localize();
    // Scientific notation keeps small limits readable: 0.005 appears as 5.000000e-03.
    SetDlgItemText(kIdLimit, QString::asprintf("%e", VrSetting().GetAirStable()));
    return TRUE;
}

void VrDlgAirLimit::Localize()
{
    // Without a window there are no controls to label yet.
    if (!GetSafeHwnd())
        return;
    setWindowTitle(ToolsetString(ToolsetText::AirStableTitle));
    SetDlgItemText(kIdOk, ToolsetString(ToolsetText::Ok));
    SetDlgItemText(kIdCancel, ToolsetString(ToolsetText::Cancel));
}

bool VrDlgAirLimit::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrDlgAirLimit> table[] = {
        {kIdOk, BN_CLICKED, &VrDlgAirLimit::OnBnClickedOk},
        {kIdCancel, BN_CLICKED, &VrDlgAirLimit::OnBnClickedCancel},
    };
    // The base class is asked only when no entry of the table handled the command.
    return platform::RunCommandTable(this, table, id, code) || Dialog::OnCommandTable(id, code);
}

void VrDlgAirLimit::OnBnClickedOk()
{
    const std::optional<double> limit = ReadTypedNumber<double>(GetDlgItemText(kIdLimit));
    // Tests whether a number was read, not its value, so a typed 0 passes. On a bad text the
    // dialog stays open and the setting is unchanged.
    if (!limit) {
        platform::MessageBox(GetSafeHwnd(), ToolsetString(ToolsetText::DataFormatWrong));
        return;
    }
    // Stored before the dialog ends, so a caller that gets IDOK already finds the new limit.
    VrSetting().SetAirStable(*limit);
    EndDialog(IDOK);
}
