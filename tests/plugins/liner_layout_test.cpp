// The linearisation table pages in the whole program against the demo loop, at the start geometry
// of a small screen (1366 x 768): every control lies whole inside its page, none covers another,
// edits and lists are not squeezed below their height, each list is wide enough for its longest
// entry, and the point list shows its three columns whole and the whole table of 16 points.
// Screenshots go to /tmp/talvik-<page>-1366x768.png.

#include "DemoScreenFixture.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

using demoscreen::PumpUntil;

class LinerLayoutTest : public demoscreen::DemoScreenTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The two linearised transmitters of the demo loop.
        StartDemo({"Common", "VrPTLiner2017RXu", "VrPTLiner2017RXuMultiChannel"}, {9, 10});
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
