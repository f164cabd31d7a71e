/*
 * Drives the tree, label, meter and buffered-drawing wrappers through their public calls and
 * checks the result from outside, either in the state of the Qt widget or by grabbing it into an
 * image and counting pixels that match a colour. ThreeLevels builds the small tree that several
 * tree cases share, and the Meter fixture attaches a meter to a fixed-size frame so that needle
 * positions can be computed. Cases that depend on layout or on a call from another thread run
 * processEvents before they look, since such work may still be queued. The widgets need a running
 * QApplication, which has to exist before these cases start.
 */
#include "base/3DMeterCtrl.h"
#include "base/Label.h"
#include "base/MemDC.h"
#include "base/XHtmlTree.h"
#include "platform/DialogTemplate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Counts the pixels in area that satisfy match. A default-constructed area stands for the whole
// image, so most callers can leave it out.
int CountPixels(const QImage& image, const std::function<bool(QColor)>& match, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int n = 0;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence <= in
    // both loops; with < a 9x9 box would lose one row and one column.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += match(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// Takes strong red alone: where red text is blended into a light background, green and blue rise
// above 80 and the pixel is not counted. Counts are therefore lower bounds for the inked area, and
// the cases compare them with thresholds instead of exact numbers.
bool Reddish(QColor c)
{
    return c.red() > 150 && c.green() < 80 && c.blue() < 80;
}

// --- the tree --------------------------------------------------------------------------------

struct ThreeLevels {
    explicit ThreeLevels(CXHtmlTree& t)
    {
        // Initialize runs before the first insert with check boxes on and smart check off. Cases
        // that need other settings call it again afterwards, on the filled tree.
        t.Initialize(1, 0, 16);
        root = t.InsertItem(QStringLiteral("COM1"));
        a = t.InsertItem(QStringLiteral("A"), 2, 2, root);
        a1 = t.InsertItem(QStringLiteral("A1"), 3, 4, a);
        a2 = t.InsertItem(QStringLiteral("A2"), 3, 4, a);
        b = t.InsertItem(QStringLiteral("B"), 2, 2, root);
        b1 = t.InsertItem(QStringLiteral("B1"), 3, 4, b);
        second = t.InsertItem(QStringLiteral("COM2"));
    }
    HTREEITEM root, a, a1, a2, b, b1, second;
};

// The walk must not depend on what is open: B is collapsed and A was never expanded, yet A1, A2
// and B1 are listed. A null argument starts at the first item, and the last item, COM2, is
// followed by null, which ends the loop.
TEST(XHtmlTree, GetNextItemWalksDepthFirstOverOpenAndClosedBranches)
{
    CXHtmlTree tree;
    ThreeLevels t(tree);
    tree.Expand(t.root, TVE_EXPAND);
    tree.Expand(t.b, TVE_COLLAPSE);
    QStringList order;
    for (HTREEITEM item = tree.GetNextItem(nullptr); item; item = tree.GetNextItem(item))
        order << tree.GetItemText(item);
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("COM1 A A1 A2 B B1 COM2"));
    EXPECT_EQ(tree.GetNextItem(t.second), nullptr);
    EXPECT_EQ(tree.GetParentItem(t.a1), t.a);
    EXPECT_EQ(tree.GetChildItem(t.root), t.a);
    EXPECT_EQ(tree.GetNextSiblingItem(t.a), t.b);
}

// Roots grow as 1 3, then 1 2 3, then 0 1 2 3; the children of 3 grow as c1, c1 c2, c0 c1 c2. The
// walk lists the children right after their parent, so one joined string checks both levels.
TEST(XHtmlTree, InsertAfterASibling)
{
    CXHtmlTree tree;
    HTREEITEM first = tree.InsertItem(QStringLiteral("1"));
    HTREEITEM third = tree.InsertItem(QStringLiteral("3"));
    tree.InsertItem(QStringLiteral("2"), -1, -1, TVI_ROOT, first);
    tree.InsertItem(QStringLiteral("0"), -1, -1, TVI_ROOT, TVI_FIRST);
    HTREEITEM c1 = tree.InsertItem(QStringLiteral("c1"), -1, -1, third);
    tree.InsertItem(QStringLiteral("c2"), -1, -1, third, c1);
    tree.InsertItem(QStringLiteral("c0"), -1, -1, third, TVI_FIRST);
    QStringList order;
    for (HTREEITEM item = tree.GetNextItem(nullptr); item; item = tree.GetNextItem(item))
        order << tree.GetItemText(item);
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("0 1 2 3 c0 c1 c2"));
}

TEST(XHtmlTree, CheckStatesSurviveCollapseAndExpand)
{
    CXHtmlTree tree;
    ThreeLevels t(tree);
    tree.Expand(t.root, TVE_EXPAND);
    tree.Expand(t.a, TVE_EXPAND);
    tree.SetCheck(t.a1, TRUE);
    tree.SetCheck(t.b1, TRUE);
    // Goes around SetCheck and writes to the Qt item directly, so GetCheck has to read a state
    // that Qt may have changed by itself.
    t.a2->setCheckState(0, Qt::Checked); // as a click on its box does
    tree.SetCheck(t.b1, FALSE);
    tree.Expand(t.a, TVE_COLLAPSE);
    tree.Expand(t.root, TVE_COLLAPSE);
    // The root was just collapsed, so the toggle has to open it again.
    tree.Expand(t.root, TVE_TOGGLE);
    tree.Expand(t.a, TVE_EXPAND);
    EXPECT_EQ(tree.GetCheck(t.a1), 1);
    EXPECT_EQ(tree.GetCheck(t.a2), 1);
    EXPECT_EQ(tree.GetCheck(t.b1), 0);
    EXPECT_EQ(tree.GetCheck(t.a), 0); // no smart check: the parent keeps its own state
    EXPECT_EQ(t.a1->checkState(0), Qt::Checked);
}

TEST(XHtmlTree, SmartCheckGivesTheBranchTheCheck)
{
    CXHtmlTree tree;
    ThreeLevels t(tree);
    // The second argument switches smart check on for a tree that already has its items. Checking
    // A must then reach A1 and A2 but not B1, which lies in the neighbouring branch.
    tree.Initialize(1, 1, 0);
    tree.SetCheck(t.a, TRUE);
    EXPECT_EQ(tree.GetCheck(t.a1), 1);
    EXPECT_EQ(tree.GetCheck(t.a2), 1);
    EXPECT_EQ(tree.GetCheck(t.b1), 0);
}

TEST(XHtmlTree, WithoutCheckBoxesTheStateIsStillKept)
{
    CXHtmlTree tree;
    tree.Initialize(0, 0, 16);
    HTREEITEM item = tree.InsertItem(QStringLiteral("byte 0"));
    tree.SetCheck(item, TRUE);
    EXPECT_EQ(tree.GetCheck(item), 1);
    // Qt draws a box once an item has data for CheckStateRole. The role must stay empty here, so
    // the state that GetCheck returns has to be held somewhere else.
    EXPECT_FALSE(item->data(0, Qt::CheckStateRole).isValid()); // no box is drawn
}

// Initialize gets 28 here and the rows are still 40 high, so its third argument does not set the
// row height; SetItemHeight does.
TEST(XHtmlTree, ItemsAreFortyPixelsHigh)
{
    CXHtmlTree tree;
    ThreeLevels t(tree);
    tree.Initialize(1, 0, 28);
    tree.resize(300, 400);
    tree.Expand(t.root, TVE_EXPAND);
    tree.show();
    QApplication::processEvents();
    EXPECT_EQ(tree.GetItemHeight(), 40);
    EXPECT_EQ(tree.visualItemRect(t.root).height(), 40);
    EXPECT_EQ(tree.visualItemRect(t.a).top() - tree.visualItemRect(t.root).top(), 40);
    tree.SetItemHeight(24);
    // The new height shows in visualItemRect once the pending layout has run, so events are
    // processed before measuring.
    QApplication::processEvents();
    EXPECT_EQ(tree.visualItemRect(t.a).height(), 24);
}

TEST(XHtmlTree, SetTextColorChangesTheDrawnText)
{
    CXHtmlTree tree;
    tree.Initialize(0, 0, 20);
    tree.InsertItem(QStringLiteral("HHHH MMMM"));
    tree.resize(200, 80);
    tree.show();
    QApplication::processEvents();
    // The baseline must be free of red; otherwise the count after the colour change would prove
    // nothing.
    EXPECT_EQ(CountPixels(tree.grab().toImage(), Reddish), 0);
    // A COLORREF holds red in its lowest byte, so 0x0000FF is pure red and not blue as it would be
    // in Qt's RGB order. The call returns the colour that was in force before.
    const COLORREF previous = tree.SetTextColor(0x0000FF); // red
    EXPECT_EQ(tree.GetTextColor(), 0x0000FFu);
    EXPECT_NE(previous, 0x0000FFu);
    EXPECT_GT(CountPixels(tree.grab().toImage(), Reddish), 20);
}

TEST(XHtmlTree, ItemTextDataImagesAndSelection)
{
    CXHtmlTree tree;
    ThreeLevels t(tree);
    tree.SetItemText(t.a, QStringLiteral("Dev_3"));
    EXPECT_EQ(tree.GetItemText(t.a), QStringLiteral("Dev_3"));
    int cell = 7;
    tree.SetItemData(t.a, reinterpret_cast<std::uintptr_t>(&cell));
    EXPECT_EQ(tree.GetItemData(t.a), reinterpret_cast<std::uintptr_t>(&cell));
    EXPECT_EQ(tree.GetItemData(t.root), 0u);
    QPixmap red(8, 8);
    red.fill(Qt::red);
    // The list arrives after the items were inserted, so icons must be looked up again for items
    // already there. Three images give the indexes 0 to 2: A asks for 2 and gets one, while A1
    // asks for 3 and stays without.
    tree.SetImageList({red, red, red}, QSize(8, 8));
    EXPECT_FALSE(t.a->icon(0).isNull());  // image 2 exists
    EXPECT_TRUE(t.a1->icon(0).isNull());  // images 3 and 4 do not
    tree.SelectItem(t.b);
    EXPECT_EQ(tree.GetSelectedItem(), t.b);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetNextItem(nullptr), nullptr);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST(XHtmlTree, CreatePlacesTheTreeWithItsId)
{
    QWidget parent;
    // Created on the heap with no delete below: as a child of parent it is destroyed by Qt
    // together with it.
    auto* tree = new CXHtmlTree;
    EXPECT_TRUE(tree->Create(WS_CHILD | WS_VISIBLE | TVS_LINESATROOT, QRect(10, 10, 100, 200),
                             &parent, 1001));
    EXPECT_EQ(platform::FindControl(&parent, 1001), tree);
    EXPECT_EQ(tree->geometry(), QRect(10, 10, 100, 200));
    EXPECT_TRUE(tree->rootIsDecorated());
}

// --- the label -------------------------------------------------------------------------------

TEST(Label, SetTextAndColours)
{
    QLabel control;
    control.resize(200, 40);
    QFont f = control.font();
    // A fixed pixel size keeps the amount of ink from depending on the default font of the
    // machine.
    f.setPixelSize(24);
    control.setFont(f);
    CLabel label;
    ASSERT_TRUE(label.SubclassWindow(&control));
    label.SetText(QStringLiteral("Progress HHH"));
    EXPECT_EQ(control.text(), QStringLiteral("Progress HHH"));
    EXPECT_EQ(CountPixels(control.grab().toImage(), Reddish), 0);
    label.SetTextColor(0x0000FF);
    const int redText = CountPixels(control.grab().toImage(), Reddish);
    EXPECT_GT(redText, 20);
    // Half of the control is 200 * 40 / 2 = 4000 pixels. Red text stays well below that, so a red
    // background would be noticed here; after the colours are swapped the count must be above it.
    EXPECT_LT(redText, 200 * 40 / 2);
    label.SetBkColor(0x0000FF);
    label.SetTextColor(0x000000);
    EXPECT_GT(CountPixels(control.grab().toImage(), Reddish), 200 * 40 / 2);
}

TEST(Label, SetFromAWorkerReachesTheControl)
{
    QLabel control;
    CLabel label;
    ASSERT_TRUE(label.SubclassWindow(&control));
    // Qt widgets may be touched on the GUI thread alone, so the text has to travel there. The join
    // makes sure the call was made, and processEvents then delivers what it left for this thread.
    std::thread worker([&] { label.SetText(QStringLiteral("Read the real Temp.")); });
    worker.join();
    QApplication::processEvents();
    EXPECT_EQ(control.text(), QStringLiteral("Read the real Temp."));
}

// --- the meter -------------------------------------------------------------------------------

class Meter : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.resize(kSide, kSide);
        // The frame already has its final size when the meter is attached, so the geometry that
        // NeedleNear computes from kSide fits what is drawn.
        ASSERT_TRUE(meter.SubclassWindow(&frame));
        meter.SetRange(0, 25);
        meter.SetUnits(QStringLiteral("mA"));
    }
    // Needle pixels in a small box on the scale's radius at that angle (0 = right, 90 = up).
    int NeedleNear(const QImage& image, double degrees)
    {
        // The radius is 200 * 0.3 = 60 pixels, and y is subtracted because image rows grow
        // downwards. For 90 degrees the point is (100, 40), for -45 it is (142, 142) and for 225
        // it is (57, 142). The box reaches 4 pixels to each side, which leaves room for rounding.
        const double r = kSide * 0.3, rad = degrees * M_PI / 180.0;
        const QPoint at(int(kSide / 2.0 + r * std::cos(rad)), int(kSide / 2.0 - r * std::sin(rad)));
        return CountPixels(image, Reddish, QRect(at - QPoint(4, 4), QSize(9, 9)));
    }
    static constexpr int kSide = 200;
    // Declared before meter, so it is destroyed after it; the meter never outlives the frame it is
    // attached to.
    QFrame frame;
    C3DMeterCtrl meter;
};

TEST_F(Meter, NeedleAtBothEndsAndTheMiddle)
{
    struct Case {
        double value;
        double degrees; // where the needle must point
    };
    // The range 0 to 25 covers 270 degrees, from 225 down to -45, or 10.8 degrees per unit: 12.5
    // gives 225 - 135 = 90. The values -3 and 40 lie outside the range and must stop at the nearer
    // end.
    const Case cases[] = {{0.0, 225.0}, {12.5, 90.0}, {25.0, -45.0}, {-3.0, 225.0}, {40.0, -45.0}};
    const double positions[] = {225.0, 90.0, -45.0};
    for (const Case& c : cases) {
        meter.UpdateNeedle(c.value);
        const QImage image = frame.grab().toImage();
        // The two other positions must be free of red as well, which also shows that the needle of
        // the previous value was wiped.
        for (double at : positions) {
            // Comparing doubles for equality is fine here, because both sides come from the same
            // literals and no arithmetic is done on them.
            if (at == c.degrees)
                EXPECT_GT(NeedleNear(image, at), 5) << "value " << c.value << " at " << at;
            else
                EXPECT_EQ(NeedleNear(image, at), 0) << "value " << c.value << " at " << at;
        }
    }
}

TEST_F(Meter, UnitsAreDrawnBelowTheHub)
{
    // Covers x 85 to 114 and y 128 to 145. The same area without units must hold no dark pixel, so
    // the dark pixels of the first image can come from the units text alone.
    const QRect unitsArea(kSide / 2 - 15, kSide / 2 + 28, 30, 18);
    const QImage withUnits = frame.grab().toImage().copy(unitsArea);
    meter.SetUnits(QString());
    const QImage without = frame.grab().toImage().copy(unitsArea);
    auto dark = [](QColor c) { return c.lightness() < 80; };
    EXPECT_GT(CountPixels(withUnits, dark), 10);
    EXPECT_EQ(CountPixels(without, dark), 0);
}

TEST_F(Meter, UpdatesFromAWorkerArriveOnTheUiThread)
{
    std::thread worker([&] { meter.UpdateNeedle(25.0); });
    worker.join();
    QApplication::processEvents();
    EXPECT_GT(NeedleNear(frame.grab().toImage(), -45.0), 5);
}

TEST(MemDC, DrawingLandsOnTheTargetInOnePiece)
{
    QImage target(40, 40, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        // Drawing goes to a buffer that reaches the target when dc is destroyed. Being declared
        // after painter, dc is destroyed first, while the painter is still active on the target.
        CMemDC dc(painter, QRect(10, 10, 20, 20));
        dc->fillRect(QRect(10, 10, 10, 10), Qt::red); // target coordinates
        EXPECT_EQ(target.pixelColor(12, 12), QColor(Qt::white)); // nothing yet
    }
    EXPECT_EQ(target.pixelColor(12, 12), QColor(Qt::red));
    // This point lies inside the rectangle given to dc but was never painted, so copying the
    // buffer must leave the target as it was there; (5, 5) lies outside the rectangle.
    EXPECT_EQ(target.pixelColor(25, 25), QColor(Qt::white)); // untouched buffer is clear
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
}

} // namespace
