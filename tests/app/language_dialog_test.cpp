/*
 * Runs the language dialog modally against a fake language service and checks what it lists, what
 * it preselects and what its buttons do. Run queues a callback, enters the modal loop, and in the
 * callback copies the dialog's state and then lets the test act on the open dialog. The test's
 * action must end in a button click that closes the dialog, or DoModal does not return. Afterwards
 * the tests compare the result, the copied state, the switches the service was asked for and the
 * message boxes.
 */
#include "AppFixture.h"
#include "PromptRecorder.h"

#include "app/LanguageSettingDlg.h"

#include <QComboBox>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

class FakeLanguages : public LanguageChoiceService {
public:
    void GetSupportedLang(QList<SLanguage>* list) override
    {
        for (const auto& [id, name] : offered) {
            SLanguage language;
            language.wLangID = id;
            language.pszName = name;
            list->append(language);
        }
    }
    WORD GetLangIDSetting() override { return setting; }
    bool SetLanguage(WORD id) override
    {
        // Recorded before the outcome is decided, so a refused switch counts as a request too,
        // while setting changes only on success.
        switched.push_back(id);
        if (!loads)
            return false;
        setting = id;
        return true;
    }

    std::vector<std::pair<WORD, QString>> offered{{1033, QStringLiteral("English")}, {2052, QStringLiteral("Chinese")}};
    WORD setting = 1033;
    bool loads = true;
    std::vector<WORD> switched;
};

class LanguageDialogTest : public ProgramFolderTest {
protected:
    // Opens the dialog modally and runs act inside its loop.
    INT_PTR Run(const std::function<void(CLanguageSettingDlg&)>& act)
    {
        CLanguageSettingDlg dlg(nullptr, &languages);
        // Queued before DoModal, but it can run only once the modal loop handles events, when the
        // dialog is open.
        QTimer::singleShot(0, &dlg, [&] {
            combo = dlg.GetDlgItemAs<QComboBox>(CLanguageSettingDlg::kIdCombo);
            ASSERT_NE(combo, nullptr);
            items.clear();
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            selected = combo->currentIndex();
            title = dlg.windowTitle();
            act(dlg);
        });
        return dlg.DoModal();
    }
    static void Click(CLanguageSettingDlg& dlg, int id)
    {
        // Imitates a button's click notice: the control id in the low word, the notification code
        // in the high word.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    }

    FakeLanguages languages;
    testsupport::PromptRecorder prompts;
    // Points into the dialog that is local to Run, so it may be used only inside the action;
    // items, selected and title are copies that outlive it.
    QComboBox* combo = nullptr;
    QStringList items;
    // Differs from the -1 a combo box gives for no selection, so a callback that never ran can be
    // noticed.
    int selected = -2;
    QString title;
};

TEST_F(LanguageDialogTest, ListsTheOfferedLanguagesAndPreselectsTheSavedOne)
{
    struct Case {
        WORD setting;
        int selected;
    } const cases[] = {{2052, 1}, {1033, 0}, {1049, 0}}; // a setting not offered selects the first
    for (const Case& c : cases) {
        languages.setting = c.setting;
        // Closed with Cancel so that no switch changes the setting under test.
        EXPECT_EQ(Run([](CLanguageSettingDlg& dlg) { Click(dlg, CLanguageSettingDlg::kIdCancel); }), IDCANCEL);
        EXPECT_EQ(items, (QStringList{"English", "Chinese"}));
        EXPECT_EQ(selected, c.selected) << c.setting;
    }
    EXPECT_EQ(title, QStringLiteral("Language Setting"));
}

TEST_F(LanguageDialogTest, OkSwitchesToTheChosenLanguage)
{
    const INT_PTR result = Run([this](CLanguageSettingDlg& dlg) {
        // Index 1 is the second language offered, 2052.
        combo->setCurrentIndex(1);
        Click(dlg, CLanguageSettingDlg::kIdOk);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(languages.switched, std::vector<WORD>{2052});
    EXPECT_TRUE(prompts.Boxes().empty());
}

TEST_F(LanguageDialogTest, CancelChangesNothing)
{
    Run([this](CLanguageSettingDlg& dlg) {
        combo->setCurrentIndex(1);
        Click(dlg, CLanguageSettingDlg::kIdCancel);
    });
    EXPECT_TRUE(languages.switched.empty());
    EXPECT_EQ(languages.setting, 1033);
}

TEST_F(LanguageDialogTest, AFailedSwitchIsReportedAndKeepsTheLanguage)
{
    languages.loads = false;
    const INT_PTR result = Run([this](CLanguageSettingDlg& dlg) {
        combo->setCurrentIndex(1);
        Click(dlg, CLanguageSettingDlg::kIdOk);
    });
    EXPECT_EQ(result, IDOK); // the frame still re-reads its texts
    EXPECT_EQ(languages.setting, 1033);
    ASSERT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_TRUE(prompts.Boxes()[0].text.contains(QStringLiteral("could not be loaded")));
}

TEST_F(LanguageDialogTest, NoLanguageOfferedLeavesTheListEmpty)
{
    languages.offered.clear();
    // With nothing to choose, OK ends the dialog like Cancel and asks for no switch.
    EXPECT_EQ(Run([](CLanguageSettingDlg& dlg) { Click(dlg, CLanguageSettingDlg::kIdOk); }), IDCANCEL);
    EXPECT_TRUE(items.isEmpty());
    EXPECT_TRUE(languages.switched.empty());
}

} // namespace
