// The plug-in modules load through the host's loader, give one page each with the caption the
// host shows, and the wizard steps through its four layouts.

#include "app/PluginContract.h"
#include "app/PluginFiles.h"
#include "platform/Dialog.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Opens the built plug-in modules with the host's own loader and checks the page each one hands
// out. A module is opened by its table name, its exported function is resolved and called with a
// parent widget, and the page comes back inside an array. Modules are kept until the program ends,
// while each page is deleted by the test that loaded it. The wizard tests then press its two
// buttons and look at which child dialogs are hidden.
const QString kModuleDir = QStringLiteral(TALVIK_PLUGIN_MODULE_DIR);

// The module pointer is borrowed from the list below; the page belongs to whoever called Load. The
// page stays null when loading failed, so callers check it before use.
struct LoadedPage {
    PluginModule* module = nullptr;
    CTablePage* page = nullptr;
};

// Modules stay loaded for the whole run, as in the program: Qt keeps type information that
// a module registered, and must not find it unmapped later.
std::vector<std::unique_ptr<PluginModule>>& Modules()
{
    static std::vector<std::unique_ptr<PluginModule>> modules;
    return modules;
}

LoadedPage Load(const QString& tableName, QWidget* parent)
{
    LoadedPage loaded;
    // Table names end in .dll even here; the lookup turns them into the path of the module
    // actually built.
    const QString path = PluginModulePath(kModuleDir, tableName);
    EXPECT_FALSE(path.isEmpty()) << tableName.toStdString();
    Modules().push_back(std::make_unique<PluginModule>());
    loaded.module = Modules().back().get();
    if (!loaded.module->Open(path))
        return loaded;
    auto fn = reinterpret_cast<GetDlgArrayFn>(loaded.module->Resolve(kGetDlgArrayName));
    EXPECT_NE(fn, nullptr);
    if (!fn)
        return loaded;
    CPageArray* pages = fn(parent);
    EXPECT_EQ(pages->GetSize(), 1) << tableName.toStdString();
    loaded.page = pages->GetAt(0);
    // Frees only the array; the page taken from it lives on.
    delete pages;
    return loaded;
}

TEST(LayoutPages, EachModuleGivesOnePageWithItsCaption)
{
    const struct {
        const char* file;
        const char* caption;
    } cases[] = {
        {"VrFlowWizard.dll", "wizd"},   {"VrProcPanel.dll", "ProcessVar"}, {"VrFlowPanel.dll", "flow"},
        {"VrNodeTable.dll", " List "},  {"VrLoopSweep.dll", " PV Scan "},  {"common.dll", " Info"},
    };
    for (const auto& c : cases) {
        QWidget host;
        LoadedPage loaded = Load(QString::fromLatin1(c.file), &host);
        ASSERT_NE(loaded.page, nullptr) << c.file;
        EXPECT_EQ(loaded.page->windowTitle(), QString::fromLatin1(c.caption)) << c.file;
        // The page must hang under the widget passed in, as the host places it there.
        EXPECT_EQ(loaded.page->parentWidget(), &host);
        // Deleting the page also takes it off its parent, so the host's destructor doesn't delete
        // it again.
        delete loaded.page;
    }
}

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loaded = Load(QStringLiteral("VrFlowWizard.dll"), &host);
        ASSERT_NE(loaded.page, nullptr);
        // Direct children only, so a dialog nested inside a step would not be counted as a step.
        for (auto* d : loaded.page->findChildren<platform::Dialog*>(Qt::FindDirectChildrenOnly))
            steps.push_back(d);
        ASSERT_EQ(steps.size(), 4u);
    }
    void TearDown() override { delete loaded.page; }

    void Press(int id) { loaded.page->GetDlgItemAs<QPushButton>(id)->click(); }
    // Template ids of the visible steps.
    std::vector<UINT> Visible() const
    {
        std::vector<UINT> ids;
        for (platform::Dialog* d : steps)
            if (!d->isHidden())
                ids.push_back(d->GetTemplateId());
        return ids;
    }

    QWidget host;
    LoadedPage loaded;
    std::vector<platform::Dialog*> steps;
};

// The wizard starts at index 0 without showing anything, so the first "next" lands on index 1. The
// steps stand in the order 3001, 3003, 3002, 3004, not by number. Four presses reach index 4, past
// the end, and four back return to 0.
TEST_F(WizardTest, StepsInTheirOrderAndNoneOutsideThem)
{
    EXPECT_TRUE(Visible().empty()) << "a new wizard shows no step";
    Press(3001);
    EXPECT_EQ(Visible(), std::vector<UINT>{3003}) << "next once: the second step";
    Press(3001);
    EXPECT_EQ(Visible(), std::vector<UINT>{3002});
    Press(3001);
    EXPECT_EQ(Visible(), std::vector<UINT>{3004});
    Press(3001);
    EXPECT_TRUE(Visible().empty()) << "past the last step";
    for (int i = 0; i < 4; ++i)
        Press(3000);
    EXPECT_EQ(Visible(), std::vector<UINT>{3001}) << "back to the first step";
}

// The index isn't held at zero: two presses back give -2, one forward gives -1 with nothing to
// show, and the next gives 0, the first step.
TEST_F(WizardTest, PreviousOnANewWizardCountsBelowZero)
{
    Press(3000);
    Press(3000);
    EXPECT_TRUE(Visible().empty());
    Press(3001);
    EXPECT_TRUE(Visible().empty()) << "the index is still -1";
    Press(3001);
    EXPECT_EQ(Visible(), std::vector<UINT>{3001});
}

} // namespace
