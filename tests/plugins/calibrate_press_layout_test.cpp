// The pressure calibration page in the whole program against the demo loop, at the start geometry
// of a small screen (1366 x 768), with standard pressures set by Equal Division in its dialog and
// the air-source monitor's first state shown: every control lies whole inside the page, none
// covers another, edits and lists are not squeezed below their height, each list is wide enough
// for its longest entry, and the grid shows every point. The screenshot goes to
// /tmp/talvik-calibration-1366x768.png; the earlier build's page, on PT-601, to
// /tmp/talvik-calibration-earlier-1366x768.png.

#include "DemoScreenFixture.h"
#include "../support/PromptRecorder.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace {

using demoscreen::PumpUntil;

class CalibratePressLayoutTest : public demoscreen::DemoScreenTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The calibrated pressure transmitters of the demo loop (the fuller build's and the earlier
        // build's).
        StartDemo({"Common", "VrPTCalibratePressImproved", "VrPTCalibratePress"}, {6, 5});
    }

    testsupport::PromptRecorder prompts; // the page asks before it is left, as the program closes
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
