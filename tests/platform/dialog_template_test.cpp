/*
 * Checks how dialog templates are registered and looked up, and how a Dialog is built from one. A
 * template joins an id, a name and a setup function; Create looks it up and runs the setup on the
 * new dialog, whose controls are then reached by their ids. The registry is shared by the whole
 * process, so the template registered at start-up stays in place for the tests, and the last test
 * takes its own two out again.
 */
#include "platform/Dialog.h"
#include "platform/MessageTable.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr UINT kTemplate = 64001;
constexpr int kApply = 1001;
constexpr int kName = 1002;

// The controls get the dialog as parent, so Qt deletes them with it. Without SetControlId the
// dialog could not find them or turn their clicks into commands.
void BuildTemplate(QWidget* dialog)
{
    dialog->setWindowTitle("Identity");
    auto* apply = new QPushButton("Apply", dialog);
    platform::SetControlId(apply, kApply);
    auto* name = new QLineEdit(dialog);
    platform::SetControlId(name, kName);
}

// Being a namespace-scope object, it registers the template before the tests run.
platform::DialogTemplateRegistrar g_registrar({kTemplate, "IDD_IDENTITY", &BuildTemplate});

class IdentityDialog : public platform::Dialog {
public:
    IdentityDialog() : Dialog(kTemplate) {}
    int applied = 0;

protected:
    bool OnCommandTable(UINT id, int code) override
    {
        static constexpr platform::CommandEntry<IdentityDialog> table[] = {
            {kApply, BN_CLICKED, &IdentityDialog::OnApply},
        };
        // The class's own table is tried first; a command it does not handle goes on to the base
        // class.
        return platform::RunCommandTable(this, table, id, code) || Dialog::OnCommandTable(id, code);
    }

private:
    void OnApply() { ++applied; }
};

TEST(DialogTemplates, ControlsAreFoundByIdAndClicksBecomeCommands)
{
    QWidget host;
    IdentityDialog dialog;
    // Constructing the dialog makes no window: the handle stays 0 until Create succeeds.
    EXPECT_EQ(dialog.GetSafeHwnd(), 0u);
    ASSERT_TRUE(dialog.Create(kTemplate, &host));
    EXPECT_NE(dialog.GetSafeHwnd(), 0u);
    EXPECT_EQ(dialog.windowTitle(), "Identity");
    EXPECT_FALSE(dialog.Create(kTemplate, &host)) << "a window is created once";

    dialog.SetDlgItemText(kName, "PT-101");
    EXPECT_EQ(dialog.GetDlgItemText(kName), "PT-101");
    ASSERT_NE(dialog.GetDlgItemAs<QPushButton>(kApply), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(4711), nullptr);

    // The click has to travel from the Qt button through its control id to the command table
    // before it reaches OnApply.
    dialog.GetDlgItemAs<QPushButton>(kApply)->click();
    EXPECT_EQ(dialog.applied, 1);
}

TEST(DialogTemplates, FirstRegistrationWinsAndNamesIgnoreCase)
{
    // Uses an id that is already taken, with a null setup. Had this later entry won, the setup
    // check below would fail.
    platform::RegisterDialogTemplate({kTemplate, "other", nullptr});
    const platform::DialogTemplate* byId = platform::FindDialogTemplate(kTemplate);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->setup, &BuildTemplate);
    EXPECT_EQ(platform::FindDialogTemplate(QString("idd_identity")), byId);
    EXPECT_EQ(platform::FindDialogTemplate(64999u), nullptr);
}

void SetUpLevelDialog(QWidget* dialog)
{
    dialog->setWindowTitle("level");
}

void SetUpTemperatureDialog(QWidget* dialog)
{
    dialog->setWindowTitle("temperature");
}

TEST(DialogTemplates, AModuleFindsItsOwnTemplateBeforeTheChain)
{
    // Two plug-ins each have a dialog 64100 (and one of them a name) of their own.
    constexpr UINT kShared = 64100;
    const platform::DialogTemplate level{kShared, "IDD_SHARED", &SetUpLevelDialog};
    const platform::DialogTemplate temperature{kShared, "IDD_SHARED", &SetUpTemperatureDialog};
    // The handle names this one registration, which an id could not do because both modules use
    // 64100.
    const std::uint64_t levelHandle = platform::RegisterDialogTemplate(level, "VrLevel");
    const std::uint64_t temperatureHandle = platform::RegisterDialogTemplate(temperature, "VrTemperature");

    struct Case {
        const char* module;
        void (*setup)(QWidget*);
    };
    const Case cases[] = {
        {"VrLevel", &SetUpLevelDialog},
        {"VrTemperature", &SetUpTemperatureDialog},
        {"VrPressure", &SetUpLevelDialog}, // no own template: the earliest of the chain
    };
    for (const Case& c : cases) {
        const platform::DialogTemplate* byId = platform::FindDialogTemplate(kShared, c.module);
        ASSERT_NE(byId, nullptr) << c.module;
        EXPECT_EQ(byId->setup, c.setup) << c.module;
        const platform::DialogTemplate* byName = platform::FindDialogTemplate(QString("idd_shared"), c.module);
        ASSERT_NE(byName, nullptr) << c.module;
        EXPECT_EQ(byName->setup, c.setup) << c.module;
    }

    // A dialog of a module is built from that module's template.
    QWidget host;
    // The module name given here is what makes Create choose the second template, although the
    // first was registered earlier under the same id.
    platform::Dialog temperatureDialog(kShared, nullptr, "VrTemperature");
    ASSERT_TRUE(temperatureDialog.Create(kShared, &host));
    EXPECT_EQ(temperatureDialog.windowTitle(), "temperature");

    platform::UnregisterDialogTemplate(levelHandle);
    // With its own template gone, VrLevel falls back to the one that is left, registered by the
    // other module.
    EXPECT_EQ(platform::FindDialogTemplate(kShared, "VrLevel")->setup, &SetUpTemperatureDialog);
    platform::UnregisterDialogTemplate(temperatureHandle);
    // No template with this id is left for any module, so the fallback finds nothing either.
    EXPECT_EQ(platform::FindDialogTemplate(kShared, "VrTemperature"), nullptr);
}

} // namespace
