/*
 * Shows the chart's curves as table rows and lets a left click on a Display cell hide or show one.
 * The texts live in table items, while colours and flags are read from the CSeries at each paint,
 * so a changed flag needs only a repaint. Localize creates the rows and items, so it has to run
 * before SetRowValues or SeriesAt can reach anything.
 */
#include "trendview/PenList.h"

#include "trendview/ChartCommands.h"
#include "trendview/ChartCtrlOb.h"
#include "trendview/LegendBitmaps.h"
#include "trendview/TrendviewStrings.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kColumnWidths[CPenList::kColumnCount] = {50, 80, 120, 80, 50, 50};
constexpr const char16_t* kColumnTitles[CPenList::kColumnCount] = {
    u"Curve", u"Node", u"Time", u"Value", u"Display", u"Range"};

// Draws each row by the legend's own rules rather than the style's.
class PenRowDelegate : public QStyledItemDelegate {
public:
    explicit PenRowDelegate(CPenList* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The row number doubles as the series index. The null check comes before save(), so the
        // early return leaves the painter state balanced.
        const CSeries* series = list_->SeriesAt(index.row());
        if (!series)
            return;
        const bool selected = option.state & QStyle::State_Selected;
        const QRect cell = option.rect;
        p->save();
        p->fillRect(cell, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        const bool enabled = series->enabled != 0;
        switch (index.column()) {
        case CPenList::kCurve:
            if (enabled)
                p->fillRect(cell.adjusted(4, 4, -4, -4), ColorFromRef(series->colour));
            break;
        case CPenList::kNode:
        case CPenList::kTime:
        case CPenList::kValue: {
            // COLORREF keeps red in the lowest byte: 0xA8FFFF is red FF, green FF, blue A8, a pale
            // yellow for text on the highlight. Rows that are not enabled get grey text even when
            // selected.
            const COLORREF text = enabled ? (selected ? 0xA8FFFF : 0x000000) : 0xC8C8C8;
            p->setPen(ColorFromRef(text));
            p->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral(" ") + index.data().toString());
            break;
        }
        case CPenList::kDisplay:
        case CPenList::kRange:
            if (enabled) {
                // An enabled series starts with the empty bitmap, and the flag belonging to this
                // column replaces it. Rows that are not enabled show no bitmap at all.
                int id = chartcmd::kBitmapEmpty;
                if (index.column() == CPenList::kDisplay && series->visible)
                    id = chartcmd::kBitmapVisible;
                if (index.column() == CPenList::kRange && series->rangeFlag)
                    id = chartcmd::kBitmapRange;
                const QPixmap bitmap = trendview::LegendBitmap(id);
                if (bitmap.isNull()) {
                    p->setPen(Qt::black);
                    p->drawText(cell, Qt::AlignCenter, QStringLiteral("load bitmap failed!"));
                } else {
                    QRect target(QPoint(0, 0), bitmap.size());
                    target.moveCenter(cell.center());
                    p->drawPixmap(target, bitmap);
                }
            }
            break;
        default:
            break;
        }
        p->restore();
    }

private:
    CPenList* list_;
};

} // namespace

CPenList::CPenList(CChartCtrlOb* chart, QWidget* parent) : QTableWidget(parent), chart_(chart)
{
    setProperty("controlId", chartcmd::kPenListControlId);
    // A view does not take ownership of its delegate; the delegate is freed as a child of this
    // list.
    setItemDelegate(new PenRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setFrameShape(QFrame::Box);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
}

void CPenList::Localize()
{
    // Removes the header items and cells but keeps the table's dimensions, which are set again
    // below.
    clear();
    setColumnCount(kColumnCount);
    QStringList titles;
    // Text ids count from 1, columns from 0: kCurve (0) takes text 1 and kRange (5) takes text 6.
    for (int c = 0; c < kColumnCount; ++c)
        titles << trendview::SectionText(c + 1, QString::fromUtf16(kColumnTitles[c]));
    setHorizontalHeaderLabels(titles);
    for (int c = 0; c < kColumnCount; ++c)
        setColumnWidth(c, kColumnWidths[c]);
    // The header item exists only once setHorizontalHeaderLabels has run.
    horizontalHeaderItem(kNode)->setTextAlignment(Qt::AlignCenter);
    setRowCount(0);
    setRowCount(CChartCtrlOb::kSeriesCount);
    for (int row = 0; row < CChartCtrlOb::kSeriesCount; ++row) {
        setItem(row, kNode, new QTableWidgetItem(QString::asprintf("%02d", row)));
        setItem(row, kTime, new QTableWidgetItem(QString()));
        setItem(row, kValue, new QTableWidgetItem(QString()));
        setRowHeight(row, kRowHeight);
    }
}

void CPenList::SetRowValues(int row, const QString& time, const QString& value)
{
    // Before Localize there are no items, and item() also gives null for a row out of range; such
    // calls change nothing.
    if (QTableWidgetItem* t = item(row, kTime))
        t->setText(time);
    if (QTableWidgetItem* v = item(row, kValue))
        v->setText(value);
}

CSeries* CPenList::SeriesAt(int row) const
{
    // Bounded by the table's rows, so the result is null until Localize has added them.
    return row >= 0 && row < rowCount() ? chart_->GetSeries(row) : nullptr;
}

QRect CPenList::CellRect(int row, int column) const
{
    return visualRect(model()->index(row, column));
}

void CPenList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && index.column() == kDisplay) {
            if (CSeries* series = SeriesAt(index.row())) {
                series->visible = !series->visible;
                viewport()->update();
            }
        }
    }
    // The base class still gets the click, so toggling a curve also selects its row.
    QTableWidget::mousePressEvent(event);
}
