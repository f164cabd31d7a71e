// The linearisation table pages in the whole program against the demo loop, at the start geometry
// of a small screen (1366 x 768): every control lies whole inside its page, none covers another,
// edits and lists are not squeezed below their height, each list is wide enough for its longest
// entry, and the point list shows its three columns whole and the whole table of 16 points.
// Screenshots go to /tmp/talvik-<page>-1366x768.png.

#include "../app/AppFixture.h"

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
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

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

class LinerLayoutTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char* stem : {"Common", "VrPTLiner2017RXu", "VrPTLiner2017RXuMultiChannel"}) {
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

        // The two linearised transmitters of the demo loop, found as the README tells.
        tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            t.SetCheck(n, cell->m_nAddress == 9 || cell->m_nAddress == 10);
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

    // Reads the device's table into the list, as the user's Read Revise does.
    void ReadTable(CTablePage* page)
    {
        auto* read = page->GetDlgItemAs<QPushButton>(1042);
        ASSERT_TRUE(PumpUntil([&] { return read->isEnabled() && Idle(page); }));
        read->click();
        ASSERT_TRUE(PumpUntil([&] { return read->isEnabled() && Idle(page) && List(page)->rowCount() == 16; }));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    static QTableWidget* List(const CTablePage* page) { return page->GetDlgItemAs<QTableWidget>(1037); }
    // The three columns whole side by side and all 16 rows in sight, without scrolling.
    void ExpectWholeTable(const CTablePage* page, const char* name)
    {
        const QTableWidget* list = List(page);
        ASSERT_NE(list, nullptr);
        const QRect view(QPoint(0, 0), list->viewport()->size());
        for (int c = 0; c < 3; ++c) {
            const QHeaderView* header = list->horizontalHeader();
            const QRect column(header->sectionViewportPosition(c), 0, header->sectionSize(c), 1);
            EXPECT_TRUE(view.contains(column)) << name << " column " << c;
            EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << name << " column " << c << " is cut";
        }
        EXPECT_LE(list->rowViewportPosition(15) + list->rowHeight(15), view.height()) << name << ": the last point is out of sight";
        EXPECT_FALSE(list->verticalScrollBar()->isVisible()) << name;
    }

    mutable hartsim::Loop loop;
    SmallScreenApp app;
    VrMainFrame* frame = nullptr;
    VrLeftView* tree = nullptr;
    VrTabFormView* host = nullptr;
};

TEST_F(LinerLayoutTest, TwoSensorPageKeepsItsRoom)
{
    CTablePage* page = Show(9, QStringLiteral("Liner Revise"));
    ASSERT_NE(page, nullptr);
    ReadTable(page);
    ExpectLaidOut(page, "liner-two-sensors");
    ExpectWholeTable(page, "liner-two-sensors");
    Shot("liner-two-sensors");
}

TEST_F(LinerLayoutTest, OneSensorPageKeepsItsRoom)
{
    CTablePage* page = Show(10, QStringLiteral("Liner Revise"));
    ASSERT_NE(page, nullptr);
    ReadTable(page);
    ExpectLaidOut(page, "liner-one-sensor");
    ExpectWholeTable(page, "liner-one-sensor");
    Shot("liner-one-sensor");
}

} // namespace
