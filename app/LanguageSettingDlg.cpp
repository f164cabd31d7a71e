/*
 * Lays out the language dialog and carries the choice to the language service. A static registrar
 * ties the dialog id to the function that creates the controls; OnInitDialog then fills the combo
 * box and writes the texts, and OnOK passes the selected id back before the dialog ends. Each
 * combo entry carries its language id as item data, so the code never has to map a name back to an
 * id.
 */
#include "app/LanguageSettingDlg.h"

#include "app/AppStrings.h"
#include "base/Language.h"
#include "platform/DialogTemplate.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

class BaseLanguageService : public LanguageChoiceService {
public:
    // The leading :: is needed in these three forwarders: without it the call would find the
    // member itself and recurse.
    void GetSupportedLang(QList<SLanguage>* list) override { ::GetSupportedLang(list); }
    WORD GetLangIDSetting() override { return ::GetLangIDSetting(); }
    bool SetLanguage(WORD id) override { return ::SetLanguage(id); }
};

void SetUpLanguageDialog(QWidget* dialog)
{
    auto* layout = new QGridLayout(dialog);
    auto* label = new QLabel(dialog);
    platform::SetControlId(label, CLanguageSettingDlg::kIdLabel);
    auto* combo = new QComboBox(dialog);
    combo->setMinimumWidth(220);
    platform::SetControlId(combo, CLanguageSettingDlg::kIdCombo);
    auto* ok = new QPushButton(dialog);
    ok->setDefault(true);
    platform::SetControlId(ok, CLanguageSettingDlg::kIdOk);
    auto* cancel = new QPushButton(dialog);
    platform::SetControlId(cancel, CLanguageSettingDlg::kIdCancel);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(combo, 1, 0, 1, 2);
    layout->addWidget(ok, 2, 0);
    layout->addWidget(cancel, 2, 1);
}

const platform::DialogTemplateRegistrar kLanguageTemplate({CLanguageSettingDlg::IDD, "IDD_LANGUAGE_SETTING",
                                                           &SetUpLanguageDialog});

} // namespace

CLanguageSettingDlg::CLanguageSettingDlg(QWidget* parent, LanguageChoiceService* service)
    : Dialog(IDD, parent), m_service(service)
{
}

// A null m_service is valid: the function-local static then stands in and forwards to the global
// functions.
LanguageChoiceService& CLanguageSettingDlg::Service()
{
    static BaseLanguageService base;
    return m_service ? *m_service : base;
}

BOOL CLanguageSettingDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    auto* combo = GetDlgItemAs<QComboBox>(kIdCombo);
    QList<SLanguage> languages;
    Service().GetSupportedLang(&languages);
    for (const SLanguage& language : languages)
        combo->addItem(language.pszName, static_cast<int>(language.wLangID));
    // findData returns -1 when the saved language is not offered. The first entry is then
    // selected, or none if the list is empty, and OnOK treats that last case as a cancel.
    const int current = combo->findData(static_cast<int>(Service().GetLangIDSetting()));
    combo->setCurrentIndex(current >= 0 ? current : (combo->count() > 0 ? 0 : -1));

    setWindowTitle(MainText(AppText::LanguageTitle));
    SetDlgItemText(kIdLabel, MainText(AppText::LanguageLabel));
    SetDlgItemText(kIdOk, MainText(AppText::Ok));
    SetDlgItemText(kIdCancel, MainText(AppText::Cancel));
    return TRUE;
}

bool CLanguageSettingDlg::OnCommandTable(UINT id, int code)
{
    if (code != BN_CLICKED)
        return Dialog::OnCommandTable(id, code);
    if (id == static_cast<UINT>(kIdOk)) {
        OnOK();
        return true;
    }
    if (id == static_cast<UINT>(kIdCancel)) {
        OnCancel();
        return true;
    }
    return Dialog::OnCommandTable(id, code);
}

void CLanguageSettingDlg::OnOK()
{
    auto* combo = GetDlgItemAs<QComboBox>(kIdCombo);
    if (!combo || combo->currentIndex() < 0) {
        // Nothing offered, nothing chosen: nothing to switch to.
        EndDialog(IDCANCEL);
        return;
    }
    const WORD id = static_cast<WORD>(combo->currentData().toInt());
    // A failed switch only shows a warning. The dialog still ends with IDOK, so that result does
    // not tell the caller that the language changed.
    if (!Service().SetLanguage(id)) {
        platform::MessageBox(GetSafeHwnd(), MainText(AppText::LanguageNotLoaded), windowTitle(),
                             MB_OK | MB_ICONWARNING);
    }
    EndDialog(IDOK);
}
