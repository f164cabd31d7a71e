// The precision test page in the whole program against the demo loop, at the start geometry of a
// small screen (1366 x 768): every control lies whole inside the page, none covers another, the
// grid shows its five rows and six columns whole beside their Collect buttons; and Print Report
// shows the preview of a saved report. Screenshots go to /tmp/talvik-precision.png and
// /tmp/talvik-precision-preview.png.

#include "DemoScreenFixture.h"
#include "../support/PromptRecorder.h"

#include <QDir>
#include <QHeaderView>
#include <QStyle>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QTableWidget>

namespace {

using demoscreen::PumpUntil;

class PrecisionLayoutTest : public demoscreen::DemoScreenTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Template")));
        ASSERT_TRUE(QFile::copy(demoscreen::kModuleDir + QStringLiteral("/Template/template_en.xlsx"),
                                dir.file(QStringLiteral("Template/template_en.xlsx"))));
        ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("Localize"), QStringLiteral("Language"),
                                                        QStringLiteral("1033"), dir.file(QStringLiteral("VrSetting.ini"))));
        // The two pressure transmitters of the demo loop that the precision test lists.
        StartDemo({"Common", "VrPTPrecisionTest"}, {0, 8});
    }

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
    ExpectLaidOut(page, "precision", NumberedFieldOrView);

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
    // Every header whole: no word wider than its column, the wrapped text within the header.
    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < 6; ++c) {
        const QString text = grid->horizontalHeaderItem(c)->text();
        EXPECT_GE(header->height(), 2 * grid->fontMetrics().height()) << text.toStdString();
        EXPECT_GE(grid->columnWidth(c), 90) << text.toStdString();
        for (const QString& word : text.split(QLatin1Char(' ')))
            EXPECT_LE(metrics.horizontalAdvance(word) + margin, grid->columnWidth(c))
                << "'" << word.toStdString() << "' of '" << text.toStdString() << "' is cut";
        EXPECT_LE(metrics.boundingRect(QRect(0, 0, grid->columnWidth(c) - margin, 1000), Qt::TextWordWrap, text).height(),
                  header->height())
            << text.toStdString();
    }
    EXPECT_TRUE(view.contains(grid->visualItemRect(grid->item(0, 5)))) << "the widened grid shows its last column";
    SaveGrab(frame, QStringLiteral("/tmp/talvik-precision.png"));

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
    SaveGrab(preview, QStringLiteral("/tmp/talvik-precision-preview.png"));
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
