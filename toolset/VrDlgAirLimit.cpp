#include "toolset/VrDlgAirLimit.h"

#include "toolset/ToolsetTexts.h"

#include "global/VrSetting.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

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

// The C locale: the value is stored with a full stop whatever the user's locale says.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

VrDlgAirLimit::VrDlgAirLimit(QWidget* parent) : Dialog(IDD, parent)
{
}

std::optional<double> VrDlgAirLimit::ScanLimit(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const char* begin = bytes.constData();
    char* end = nullptr;
    const double value = strtod_l(begin, &end, CLocale());
    if (end == begin || !std::isfinite(value))
        return std::nullopt;
    return value;
}

BOOL VrDlgAirLimit::OnInitDialog()
{
    Dialog::OnInitDialog();
    Localize();
    SetDlgItemText(kIdLimit, QString::asprintf("%e", VrSetting().GetAirStable()));
    return TRUE;
}

void VrDlgAirLimit::Localize()
{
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
    return platform::RunCommandTable(this, table, id, code) || Dialog::OnCommandTable(id, code);
}

void VrDlgAirLimit::OnBnClickedOk()
{
    const std::optional<double> limit = ScanLimit(GetDlgItemText(kIdLimit));
    if (!limit) {
        platform::MessageBox(GetSafeHwnd(), ToolsetString(ToolsetText::DataFormatWrong));
        return;
    }
    VrSetting().SetAirStable(*limit);
    EndDialog(IDOK);
}
