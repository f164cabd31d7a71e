// The precision test page in the whole program against the demo loop, at the start geometry of a
// small screen (1366 x 768): every control lies whole inside the page, none covers another, the
// grid shows its five rows and six columns whole beside their Collect buttons; and Print Report
// shows the preview of a saved report. Screenshots go to /tmp/talvik-precision.png and
// /tmp/talvik-precision-preview.png.

#include "../app/AppFixture.h"
#include "../support/PromptRecorder.h"

#include "app/LeftView.h"
#include "app/MainFrame.h"
#include "app/TabFormView.h"
#include "app/TalvikApp.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "global/VrSetting.h"
#include "sim/LoopDescription.h"
#include "sim/Loop.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QTableWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <chrono>

namespace {

const QString kModuleDir = QStringLiteral(TALVIK_PLUGIN_MODULE_DIR);

template <class Pred>
bool PumpUntil(Pred done, int guardMs = 60000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class SmallScreenApp : public VrTalvikApp {
protected:
    QSize ScreenSize() const override { return {1366, 768}; }
};

class PrecisionLayoutTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char* stem : {"Common", "VrPTPrecisionTest"}) {
            const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(kModuleDir + QLatin1Char('/') + name, dir.file(name)));
        }
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Template")));
        ASSERT_TRUE(QFile::copy(kModuleDir + QStringLiteral("/Template/template_en.xlsx"),
                                dir.file(QStringLiteral("Template/template_en.xlsx"))));
        ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("Localize"), QStringLiteral("Language"),
                                                        QStringLiteral("1033"), dir.file(QStringLiteral("VrSetting.ini"))));
        for (const hartsim::Device& d : hartsim::demoDevices())
            loop.addDevice(d);
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("demo"));
        ASSERT_TRUE(app.InitInstance());
        frame = app.MainFrame();
        tree = dynamic_cast<VrLeftView*>(frame->TreePane());
        ASSERT_NE(tree, nullptr);
        tree->SetSettleWait(0);
        host = frame->TabView();

        // The two pressure transmitters of the demo loop that the precision test lists.
        tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            t.SetCheck(n, cell->m_nAddress == 0 || cell->m_nAddress == 8);
        }
        tree->SearchDevices();
        ASSERT_TRUE(PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }));
        ASSERT_EQ(VrDevice::GetOnlineDevCount(), 2);
    }
    void TearDown() override
    {
        app.ExitInstance();
        loop.stop();
        VrDevice::SetCurrentDevice(nullptr);
        ProgramFolderTest::TearDown();
    }

    bool Idle(const CTablePage* page) const { return !VrLock::IsLocked() && page->IsLock() == 0; }
    CTablePage* Page(int tab) const { return host->TableControl().GetPage(tab); }

    // Selects the device and shows the page with the caption once the identity page is done.
    CTablePage* Show(int address, const QString& caption)
    {
        tree->SetSelectEnabled(true);
        tree->Tree().SelectItem(tree->FindNode(tree->DeviceMgr().GetDeviceAt(address)));
        int tab = -1;
        EXPECT_TRUE(PumpUntil([&] {
            tab = -1;
            for (int i = 0; i < host->TableControl().GetPageCount(); ++i)
                if (Page(i) && Page(i)->windowTitle() == caption)
                    tab = i;
            return tab > 0 && Page(0)->GetDlgItemAs<QLineEdit>(9015) && !Page(0)->GetDlgItemAs<QLineEdit>(9015)->text().isEmpty()
                && Idle(Page(0));
        }));
        if (tab < 0)
            return nullptr;
        host->TableControl().SelectTabByUser(tab);
        CTablePage* page = Page(tab);
        EXPECT_TRUE(PumpUntil([&] { return Idle(page); }));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return page;
    }

    // Every visible control with an id, in the page's coordinates.
    static std::vector<std::pair<const QWidget*, QRect>> Controls(const CTablePage* page)
    {
        std::vector<std::pair<const QWidget*, QRect>> out;
        for (const QWidget* w : page->findChildren<QWidget*>()) {
            const bool control = platform::GetControlId(w) != 0
                && (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
                    || qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractItemView*>(w));
            if (!control || !w->isVisible())
                continue;
            out.emplace_back(w, QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
        }
        return out;
    }

    void ExpectLaidOut(const CTablePage* page, const char* name)
    {
        // The host shows the whole page, or scroll bars reach the rest.
        const CTableControl& tabs = host->TableControl();
        if (!host->VerticalScrollBar()->isVisible()) {
            EXPECT_LE(tabs.height(), host->height()) << name;
        }
        if (!host->HorizontalScrollBar()->isVisible()) {
            EXPECT_LE(tabs.width(), host->width()) << name;
        }
        const QRect content(QPoint(0, 0), page->size());
        const auto controls = Controls(page);
        EXPECT_GT(controls.size(), 5u) << name;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& [w, r] = controls[i];
            const std::string what = std::string(name) + " control " + std::to_string(platform::GetControlId(w)) + " '"
                + w->property("text").toString().toStdString() + "'";
            EXPECT_TRUE(content.contains(r)) << what;
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << what;
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(r.intersects(controls[j].second))
                    << what << " covers control " << platform::GetControlId(controls[j].first);
            if (const auto* list = qobject_cast<const QComboBox*>(w)) {
                QStyleOptionComboBox option;
                option.initFrom(list);
                option.editable = false;
                const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                  QStyle::SC_ComboBoxEditField, list);
                for (int item = 0; item < list->count(); ++item)
                    EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(item)), field.width())
                        << what << ": '" << list->itemText(item).toStdString() << "' is cut";
            }
        }
    }
    void Shot(QWidget* w, const char* name)
    {
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral("/tmp/talvik-%1.png").arg(QLatin1String(name))));
    }

    mutable hartsim::Loop loop;
    SmallScreenApp app;
    VrMainFrame* frame = nullptr;
    VrLeftView* tree = nullptr;
    VrTabFormView* host = nullptr;
    testsupport::PromptRecorder prompts;
};

TEST_F(PrecisionLayoutTest, PrecisionTestPageKeepsItsRoomAndPrintsItsReport)
{
    CTablePage* page = Show(8, QStringLiteral("Precision Test"));
    ASSERT_NE(page, nullptr);
    auto* list = page->GetDlgItemAs<QListWidget>(18031);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        return Idle(page) && list->count() == 2 && page->GetDlgItem(18025)->isEnabled()
            && page->GetDlgItemAs<QLineEdit>(18000)->text() == "250.000";
    }));
    // The third point collected, PT-801 shown.
    page->GetDlgItemAs<QAbstractButton>(18007)->click();
    ASSERT_TRUE(PumpUntil([&] { return Idle(page) && page->GetDlgItem(18007)->isEnabled(); }));
    list->setCurrentRow(1);
    auto* grid = page->GetDlgItemAs<QTableWidget>(18004);
    ASSERT_TRUE(PumpUntil([&] { return grid->item(2, 2)->text() == "50.200"; }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ExpectLaidOut(page, "precision");

    // Every cell whole in the grid, each Collect button level with its row.
    const QRect view = grid->viewport()->rect();
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c)
            EXPECT_TRUE(view.contains(grid->visualItemRect(grid->item(r, c)))) << r << "," << c;
        const QWidget* collect = page->GetDlgItem(18005 + r);
        const QRect cell = grid->visualItemRect(grid->item(r, 0));
        const int rowMiddle = grid->viewport()->mapTo(page, cell.center()).y();
        const int buttonMiddle = collect->mapTo(page, collect->rect().center()).y();
        EXPECT_LE(std::abs(rowMiddle - buttonMiddle), 3) << "row " << r;
    }
    for (int c = 0; c < 6; ++c) {
        const QString header = grid->horizontalHeaderItem(c)->text();
        EXPECT_GE(grid->horizontalHeader()->height(), 2 * grid->fontMetrics().height()) << header.toStdString();
    }
    Shot(frame, "precision");

    page->GetDlgItemAs<QAbstractButton>(18025)->click();
    const QStringList reports =
        QDir(dir.file(QStringLiteral("Report"))).entryList({QStringLiteral("*_1234(0x4D2Hex).xlsx")}, QDir::Files);
    ASSERT_EQ(reports.size(), 1);
    prompts.AnswerFile(dir.file(QStringLiteral("Report/") + reports.first()));
    page->GetDlgItemAs<QAbstractButton>(18014)->click();
    auto* preview = page->findChild<QPrintPreviewDialog*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), reports.first());
    preview->resize(1200, 720);
    for (int i = 0; i < 40; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Shot(preview, "precision-preview");
    preview->close();
    ASSERT_TRUE(PumpUntil([&] { return page->findChild<QPrintPreviewDialog*>() == nullptr; }));

    // A cancelled dialog changes nothing; a file that is no report gives the open failure.
    const std::size_t boxes = prompts.Boxes().size();
    page->GetDlgItemAs<QAbstractButton>(18014)->click();
    EXPECT_EQ(prompts.Files().back().filter, "Microsoft Excel(*.xlsx)|*.xlsx||");
    EXPECT_TRUE(prompts.Files().back().fileName.endsWith("Report/"));
    EXPECT_EQ(page->findChild<QPrintPreviewDialog*>(), nullptr);
    EXPECT_EQ(prompts.Boxes().size(), boxes);
    EXPECT_TRUE(page->GetDlgItem(18014)->isEnabled());
    prompts.AnswerFile(dir.file(QStringLiteral("VrSetting.ini")));
    page->GetDlgItemAs<QAbstractButton>(18014)->click();
    EXPECT_EQ(page->findChild<QPrintPreviewDialog*>(), nullptr);
    ASSERT_EQ(prompts.Boxes().size(), boxes + 1);
    EXPECT_EQ(prompts.Boxes().back().text, "EXCEL template open failed, please check the file exists.");
    EXPECT_TRUE(page->GetDlgItem(18014)->isEnabled());
}

} // namespace
