/*
 * Turns the user's pick from a short list of meter types into a numeric type code. The template
 * function creates the controls, OnInitDialog fills in their texts and the combo box, and OnSelect
 * converts the current row to m_wTypeCode and closes the dialog. The row number is the only link
 * between the combo box and kTypes, so both must keep the same order.
 */
#include "app/DlgSelect.h"

#include "app/AppStrings.h"
#include "base/Language.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <utility>

namespace {

constexpr int kSelectLabelText = 1048;

// The meter types in the list's order, with their type codes.
constexpr std::array<std::pair<const char*, WORD>, 4> kTypes = {{
    {"GD480", 57523},
    {"GD480-SP", 57551},
    {"RX4471", 58081},
    {"RX4481", 58082},
}};

void SetUpSelect(QWidget* dialog)
{
    auto* grid = new QGridLayout(dialog);
    auto* label = new QLabel(dialog);
    platform::SetControlId(label, CDlgSelect::kIdLabel);
    grid->addWidget(label, 0, 0);
    auto* combo = new QComboBox(dialog);
    combo->setMinimumWidth(160);
    platform::SetControlId(combo, CDlgSelect::kIdType);
    grid->addWidget(combo, 1, 0);
    auto* ok = new QPushButton(dialog);
    ok->setDefault(true);
    platform::SetControlId(ok, CDlgSelect::kIdOk);
    grid->addWidget(ok, 1, 1);
    auto* cancel = new QPushButton(dialog);
    platform::SetControlId(cancel, CDlgSelect::kIdCancel);
    grid->addWidget(cancel, 1, 2);
}

// A static object does the registration, so no explicit call is needed before the dialog is used.
const platform::DialogTemplateRegistrar kSelectTemplate({CDlgSelect::IDD, "IDD_DLG_SELECT", &SetUpSelect});

} // namespace

CDlgSelect::CDlgSelect(QWidget* parent) : platform::Dialog(IDD, parent) {}

BOOL CDlgSelect::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    setWindowTitle(MainText(AppText::Title));
    SetDlgItemText(kIdOk, MainText(AppText::Ok));
    SetDlgItemText(kIdCancel, MainText(AppText::Cancel));
    RegisterAppStrings();
    SetDlgItemText(kIdLabel, GetResString(QStringLiteral("main"), kSelectLabelText, QStringLiteral("Select data type:")));
    if (auto* combo = GetDlgItemAs<QComboBox>(kIdType)) {
        // Rows go in unsorted and after a clear, because OnSelect uses the row number as an index
        // into kTypes.
        combo->clear();
        for (const auto& [name, code] : kTypes)
            combo->addItem(QString::fromLatin1(name));
        combo->setCurrentIndex(0);
    }
    return TRUE;
}

bool CDlgSelect::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<CDlgSelect> table[] = {
        {kIdOk, BN_CLICKED, &CDlgSelect::OnSelect},
        {kIdCancel, BN_CLICKED, &CDlgSelect::OnCancel},
    };
    return platform::RunCommandTable(this, table, id, code) || platform::Dialog::OnCommandTable(id, code);
}

void CDlgSelect::OnOK()
{
    // Enter picks the selection, as the default button does.
    OnSelect();
}

void CDlgSelect::OnSelect()
{
    const auto* combo = GetDlgItemAs<QComboBox>(kIdType);
    const int index = combo ? combo->currentIndex() : -1;
    // Row 2 (RX4471) gives 58081. A missing combo box or an empty selection gives index -1 and so
    // code 0; the dialog still ends with IDOK, so IDOK alone does not prove that a type was
    // chosen.
    m_wTypeCode = index >= 0 && index < int(kTypes.size()) ? kTypes[std::size_t(index)].second : 0;
    EndDialog(IDOK);
}
