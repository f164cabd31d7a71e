// The pressure calibration page in the whole program against the demo loop, at the start geometry
// of a small screen (1366 x 768), with standard pressures set by Equal Division in its dialog and
// the air-source monitor's first state shown: every control lies whole inside the page, none
// covers another, edits and lists are not squeezed below their height, each list is wide enough
// for its longest entry, and the grid shows every point. The screenshot goes to
// /tmp/talvik-calibration-1366x768.png; the earlier build's page, on PT-601, to
// /tmp/talvik-calibration-earlier-1366x768.png.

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
#include <QApplication>
#include <QPushButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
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
#include <functional>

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

class CalibratePressLayoutTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char* stem : {"Common", "VrPTCalibratePressImproved", "VrPTCalibratePress"}) {
            const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(kModuleDir + QLatin1Char('/') + name, dir.file(name)));
        }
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

        // The calibrated pressure transmitters of the demo loop (the fuller build's and the earlier
        // build's), found as the README tells.
        tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            t.SetCheck(n, cell->m_nAddress == 6 || cell->m_nAddress == 5);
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
            const bool control = qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w)
                || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w);
            if (!control || !w->isVisible() || qobject_cast<const QComboBox*>(w->parentWidget()))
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
    void Shot(const char* name)
    {
        const QImage image = frame->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral("/tmp/talvik-%1-1366x768.png").arg(QLatin1String(name))));
    }

    mutable hartsim::Loop loop;
    testsupport::PromptRecorder prompts; // the page asks before it is left, as the program closes
    SmallScreenApp app;
    VrMainFrame* frame = nullptr;
    VrLeftView* tree = nullptr;
    VrTabFormView* host = nullptr;
};

TEST_F(CalibratePressLayoutTest, CalibrationPageKeepsItsRoom)
{
    CTablePage* page = Show(6, QStringLiteral("Pressure Cal"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return page->GetDlgItem(1256)->isEnabled() && Idle(page); })) << "sensor checked";
    EXPECT_EQ(page->GetDlgItemText(1262), "The Range of the Sensor is 5E, the address of the device is 006.");

    // Five points spread over the sensor limits by the dialog's Equal Division, taken with OK.
    auto* counts = page->GetDlgItemAs<QComboBox>(1225);
    counts->setCurrentIndex(3);
    bool divided = false;
    std::function<void()> divide = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            QTimer::singleShot(5, divide);
            return;
        }
        qobject_cast<QPushButton*>(platform::FindControl(dialog, 7018))->click();
        divided = qobject_cast<QLineEdit*>(platform::FindControl(dialog, 7004))->text() == "-100.00"
            && qobject_cast<QLineEdit*>(platform::FindControl(dialog, 7008))->text() == "200.00";
        qobject_cast<QPushButton*>(platform::FindControl(dialog, 1))->click();
    };
    QTimer::singleShot(0, divide);
    qobject_cast<QPushButton*>(page->GetDlgItem(7002))->click();
    EXPECT_TRUE(divided);
    auto* grid = page->GetDlgItemAs<QTableWidget>(1246);
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->item(2, 1)->text(), "0.000");
    EXPECT_EQ(grid->item(4, 1)->text(), "200.000");

    // The monitor's first reading, on the page's own clock.
    ASSERT_TRUE(PumpUntil([&] { return page->GetDlgItemText(1258) != "__"; }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ExpectLaidOut(page, "calibration");
    EXPECT_FALSE(host->HorizontalScrollBar()->isVisible()) << "the device list and the buttons are in sight";
    for (int column = 0; column < 4; ++column) {
        const QString heading = grid->horizontalHeaderItem(column)->text();
        EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading))
            << heading.toStdString() << " is cut";
    }
    // Every point's row is in sight without scrolling the grid.
    const QRect lastRow = grid->visualItemRect(grid->item(4, 3));
    EXPECT_TRUE(grid->viewport()->rect().contains(lastRow)) << "the fifth point is cut";
    EXPECT_GE(grid->viewport()->width(), grid->horizontalHeader()->length()) << "a column is cut";
    Shot("calibration");
}

TEST_F(CalibratePressLayoutTest, EarlierBuildKeepsItsRoomWithItsLabelAtTheTopRight)
{
    CTablePage* page = Show(5, QStringLiteral("Pressure Cal"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return page->GetDlgItem(1256)->isEnabled() && Idle(page); })) << "sensor checked";
    EXPECT_EQ(page->GetDlgItem(7019), nullptr) << "no return-data box";
    ASSERT_TRUE(PumpUntil([&] { return page->GetDlgItemText(1258) != "__"; }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ExpectLaidOut(page, "earlier calibration");
    const QWidget* label = page->GetDlgItem(4043);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), "Dll ID:8");
    const QRect labelRect(label->mapTo(page, QPoint(0, 0)), label->size());
    const QWidget* devices = page->GetDlgItem(7009);
    const QRect deviceRect(devices->mapTo(page, QPoint(0, 0)), devices->size());
    EXPECT_LE(labelRect.bottom(), deviceRect.top()) << "above the device list";
    EXPECT_GE(labelRect.right(), deviceRect.right() - 2) << "at the right";
    EXPECT_LT(labelRect.top(), page->height() / 4) << "at the top";
    Shot("calibration-earlier");
}

} // namespace
