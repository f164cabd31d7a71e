#pragma once

// The language choice (dialog 167): the offered languages in a drop-down list, the saved one
// preselected; OK switches the language before the dialog ends.

#include "base/LanguageTable.h"
#include "platform/Dialog.h"

#include <QList>

// The language service as the dialog uses it; the program's goes to base.
class LanguageChoiceService {
public:
    virtual ~LanguageChoiceService() = default;
    virtual void GetSupportedLang(QList<SLanguage>* list) = 0;
    virtual WORD GetLangIDSetting() = 0;
    // Whether the language loaded; when it did not, the previous one stays.
    virtual bool SetLanguage(WORD id) = 0;
};

class CLanguageSettingDlg : public platform::Dialog {
public:
    static constexpr UINT IDD = 167;
    static constexpr int kIdCombo = 1016;
    static constexpr int kIdLabel = 1017;
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    // service null: the language service of base.
    explicit CLanguageSettingDlg(QWidget* parent = nullptr, LanguageChoiceService* service = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommandTable(UINT id, int code) override;

private:
    LanguageChoiceService& Service();
    LanguageChoiceService* m_service;
};
