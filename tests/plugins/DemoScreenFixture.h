#pragma once

// A page of the whole program against the demo loop, at the start geometry of a small screen
// (1366 x 768), as the layout tests look at it: the main window with its device tree and page
// host, the plug-ins copied into a scratch program folder, the demo devices of the given
// addresses searched as the README tells. ExpectLaidOut checks that every control lies whole
// inside its page, none covers another, edits and lists are not squeezed below their height and
// each list is wide enough for its longest entry; Shot saves /tmp/talvik-<name>-1366x768.png.
// Pages that lay out grids or nested panels pick the controls to weigh with another filter.

#include "../app/AppFixture.h"
#include "PumpUntil.h"

#include "app/LeftView.h"
#include "app/MainFrame.h"
#include "app/TabFormView.h"
#include "app/TalvikApp.h"
#include "base/Language.h"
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
#include <initializer_list>
#include <set>

namespace demoscreen {

inline const QString kModuleDir = QStringLiteral(TALVIK_PLUGIN_MODULE_DIR);

using testsupport::PumpUntil;

class SmallScreenApp : public VrTalvikApp {
protected:
    QSize ScreenSize() const override { return {1366, 768}; }
};

class DemoScreenTest : public ProgramFolderTest {
protected:
    // Picks the widgets of a page that its layout checks weigh.
    using ControlFilter = bool (*)(const QWidget*);

    // Fields, lists, buttons and labels (a list's own edit belongs to the list).
    static bool Field(const QWidget* w)
    {
        const bool control = qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w)
            || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w);
        return control && !qobject_cast<const QComboBox*>(w->parentWidget());
    }
    // Fields, buttons, labels and item views (grids, lists) that carry a control id.
    static bool NumberedFieldOrView(const QWidget* w)
    {
        return platform::GetControlId(w) != 0
            && (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
                || qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractItemView*>(w));
    }
    // Any widget with a control id, frames and charts included.
    static bool Numbered(const QWidget* w) { return platform::GetControlId(w) > 0; }

    // Starts the program with the plug-ins (file stems) and searches the demo devices at the
    // addresses.
    // Files the test needs in the program folder go there before this.
    void StartDemo(std::initializer_list<const char*> modules, const std::set<int>& addresses)
    {
        for (const char* stem : modules) {
            const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(kModuleDir + QLatin1Char('/') + name, dir.file(name)));
        }
        for (const hartsim::Device& d : hartsim::demoDevices())
            loop.addDevice(d);
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("demo"));
        // The English edition, whatever the machine's locale: under a Russian one the program would
        // choose language 1049 and the pages their Russian templates.
        SetLangIDSetting(1033);
        ASSERT_TRUE(app.InitInstance());
        frame = app.MainFrame();
        tree = dynamic_cast<VrLeftView*>(frame->TreePane());
        ASSERT_NE(tree, nullptr);
        tree->SetSettleWait(0);
        host = frame->TabView();

        tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            t.SetCheck(n, addresses.count(cell->m_nAddress) != 0);
        }
        tree->SearchDevices();
        ASSERT_TRUE(PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }, guardMs));
        ASSERT_EQ(VrDevice::GetOnlineDevCount(), static_cast<int>(addresses.size()));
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

    // Selects the device and opens the page with the caption once the identity page is done,
    // leaving the page to its own start.
    CTablePage* Open(int address, const QString& caption)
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
        }, guardMs));
        if (tab < 0)
            return nullptr;
        host->TableControl().SelectTabByUser(tab);
        return Page(tab);
    }
    // Opens the page and waits until it has settled.
    CTablePage* Show(int address, const QString& caption)
    {
        CTablePage* page = Open(address, caption);
        if (!page)
            return nullptr;
        EXPECT_TRUE(PumpUntil([&] { return Idle(page); }, guardMs));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return page;
    }

    // Every visible control the filter picks, in the page's coordinates.
    static std::vector<std::pair<const QWidget*, QRect>> Controls(const CTablePage* page, ControlFilter pick = Field)
    {
        std::vector<std::pair<const QWidget*, QRect>> out;
        for (const QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisible() || !pick(w))
                continue;
            out.emplace_back(w, QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
        }
        return out;
    }

    void ExpectLaidOut(const CTablePage* page, const char* name, ControlFilter pick = Field)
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
        const auto controls = Controls(page, pick);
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
    void Shot(const char* name) { SaveGrab(frame, QStringLiteral("/tmp/talvik-%1-1366x768.png").arg(QLatin1String(name))); }
    static void SaveGrab(QWidget* w, const QString& path)
    {
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(path));
    }

    mutable hartsim::Loop loop;
    SmallScreenApp app;
    VrMainFrame* frame = nullptr;
    VrLeftView* tree = nullptr;
    VrTabFormView* host = nullptr;
    int guardMs = 60000; // the longest StartDemo, Open and Show wait for the program
};

} // namespace demoscreen
