// The temperature calibration page in the whole program against the demo loop, at the start
// geometry of a small screen (1366 x 768): TT-301 and the E4A7 transmitter TT-1301 fill the device
// list, the standard-temperature dialog fits the screen with its ten edits apart and whole, and
// after a read pass every control of the page lies whole inside it, none covers another, and the
// table shows every point under headings that are not cut. The screenshots go to
// /tmp/talvik-temperature-calibration-1366x768.png and
// /tmp/talvik-temperature-standard-1366x768.png.

#include "DemoScreenFixture.h"
#include "../support/PromptRecorder.h"

#include "CalibrateTIds.h"
#include "CalibrationPoints.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace {

using demoscreen::PumpUntil;
using namespace calibratet;

class CalibrateTLayoutTest : public demoscreen::DemoScreenTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartDemo({"Common", "VrTTCalibrate"}, {2, 13});
        VrSetting().SetPressAutoSave(0);
    }

    testsupport::PromptRecorder prompts; // the page asks before it is left, as the program closes
};

TEST_F(CalibrateTLayoutTest, PageAndDialogKeepTheirRoom)
{
    CTablePage* page = Show(2, QStringLiteral("Sensor Cal"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return page->GetDlgItem(IdRead)->isEnabled() && Idle(page); })) << "unit checked";
    auto* list = page->GetDlgItemAs<QListWidget>(IdDeviceList);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Addr: 001234") << "TT-301";
    EXPECT_EQ(list->item(1)->text(), "Addr: 0DE4A7") << "TT-1301";
    for (int i = 0; i < list->count(); ++i)
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()), list->viewport()->width());

    // Five points typed into the dialog, which is looked at before OK takes them.
    auto* counts = page->GetDlgItemAs<QComboBox>(IdPointCount);
    counts->setCurrentIndex(3);
    bool looked = false;
    std::function<void()> type = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            QTimer::singleShot(5, type);
            return;
        }
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const QRect screen(0, 0, 1366, 768);
        EXPECT_TRUE(screen.contains(dialog->frameGeometry())) << "the dialog fits the screen";
        std::vector<QRect> edits;
        for (int k = 0; k < calibratepress::kMaxPoints; ++k) {
            auto* edit = qobject_cast<QLineEdit*>(platform::FindControl(dialog, kValueEdits[k]));
            ASSERT_NE(edit, nullptr) << k;
            EXPECT_TRUE(edit->isVisible()) << k;
            EXPECT_GE(edit->height(), edit->minimumSizeHint().height()) << k;
            const QRect r(edit->mapTo(dialog, QPoint(0, 0)), edit->size());
            EXPECT_TRUE(dialog->rect().contains(r)) << k;
            for (const QRect& before : edits)
                EXPECT_FALSE(r.intersects(before)) << k;
            edits.push_back(r);
            if (k < 5)
                edit->setText(QString::number(-50 + 50 * k));
        }
        SaveGrab(dialog, QStringLiteral("/tmp/talvik-temperature-standard-1366x768.png"));
        looked = true;
        qobject_cast<QPushButton*>(platform::FindControl(dialog, IDOK))->click();
    };
    QTimer::singleShot(0, type);
    qobject_cast<QPushButton*>(page->GetDlgItem(IdSetTemperature))->click();
    EXPECT_TRUE(looked);
    auto* grid = page->GetDlgItemAs<QTableWidget>(IdGrid);
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->item(4, 1)->text(), "150.000");

    // One read pass: the first point of both devices.
    qobject_cast<QPushButton*>(page->GetDlgItem(IdRead))->click();
    ASSERT_TRUE(PumpUntil([&] { return page->GetDlgItemText(IdHint) == "It will read the data from Num. 2." && Idle(page); }));
    ASSERT_TRUE(PumpUntil([&] { return page->GetDlgItem(IdRead)->isEnabled(); }));
    EXPECT_TRUE(prompts.Boxes().empty());
    EXPECT_NE(grid->item(0, 2)->text(), "0.000000") << "TT-301's mean";
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ExpectLaidOut(page, "temperature calibration");
    EXPECT_FALSE(host->HorizontalScrollBar()->isVisible()) << "the device list and the buttons are in sight";
    for (int column = 0; column < 3; ++column) {
        const QString heading = grid->horizontalHeaderItem(column)->text();
        EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading))
            << heading.toStdString() << " is cut";
    }
    const QRect lastRow = grid->visualItemRect(grid->item(4, 2));
    EXPECT_TRUE(grid->viewport()->rect().contains(lastRow)) << "the fifth point is cut";
    Shot("temperature-calibration");
}

} // namespace
