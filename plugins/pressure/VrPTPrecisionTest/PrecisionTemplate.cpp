/*
 * Builds the widgets of the precision test page and hands them out as a dialog template.
 * PrecisionTemplate pairs the dialog id with SetUp, which puts the transmitter information and the
 * device list side by side above the test group. Each control gets its numeric id as it is
 * created, while captions and header texts are not set here. FitGridToHeaders is therefore usable
 * from outside as well: it measures the header texts present at the time of the call, so new texts
 * need another call.
 */
#include "PrecisionTemplate.h"

#include "base/EditListCtrl.h"
#include "PrecisionIds.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using namespace precision;

template <class T>
T* Control(QWidget* parent, int id)
{
    // The parent owns the widget, as usual in Qt, so nothing here deletes one.
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

constexpr int kColumnWidth = 90;
constexpr int kFieldWidth = 150;

QLineEdit* ReadOnly(QWidget* parent, int id)
{
    auto* edit = Control<QLineEdit>(parent, id);
    edit->setReadOnly(true);
    edit->setMinimumWidth(kFieldWidth);
    return edit;
}

QGroupBox* InformationGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdInfoGroup);
    auto* grid = new QGridLayout(group);
    grid->addWidget(Control<QLabel>(group, IdUpperLabel), 0, 0);
    grid->addWidget(ReadOnly(group, IdUpperValue), 0, 1);
    grid->addWidget(Control<QLabel>(group, IdFunctionLabel), 0, 3);
    grid->addWidget(ReadOnly(group, IdFunction), 0, 4, 1, 2);
    grid->addWidget(Control<QLabel>(group, IdLowerLabel), 1, 0);
    grid->addWidget(ReadOnly(group, IdLowerValue), 1, 1);
    grid->addWidget(Control<QLabel>(group, IdDampingLabel), 1, 3);
    grid->addWidget(ReadOnly(group, IdDamping), 1, 4);
    grid->addWidget(Control<QLabel>(group, IdDampingUnit), 1, 5);
    // Column 2 holds no control and is only the gap between the two pairs of fields; the empty
    // column 6 takes the spare width, so the fields stay together on the left.
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(6, 1);
    return group;
}

QGroupBox* TestGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdTestGroup);
    auto* box = new QVBoxLayout(group);

    auto* modes = new QHBoxLayout;
    auto* percent = Control<QRadioButton>(group, IdPercentMode);
    // Auto-exclusion works among buttons of one parent, so both mode buttons must stay children of
    // this group.
    percent->setAutoExclusive(true);
    modes->addWidget(percent);
    modes->addWidget(Control<QRadioButton>(group, IdPressureMode));
    modes->addStretch(1);
    modes->addWidget(Control<QLabel>(group, IdUnitLabel));
    auto* unit = Control<QLabel>(group, IdUnit);
    unit->setMinimumWidth(80);
    modes->addWidget(unit);
    box->addLayout(modes);

    auto* gridRow = new QHBoxLayout;
    auto* grid = Control<CEditListCtrl>(group, IdGrid);
    grid->setColumnCount(kColumns);
    grid->setRowCount(kPoints);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
    grid->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    // FitGridToHeaders reads this minimum height to find how many lines a header text may take, so
    // it has to be set before that call.
    grid->horizontalHeader()->setMinimumHeight(44);
    grid->setWordWrap(true);
    // No scroll bars are needed because FitGridToHeaders fixes the grid at the size of all its
    // rows and columns.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < kColumns; ++c)
        grid->setColumnWidth(c, kColumnWidth);
    auto* buttons = new QVBoxLayout;
    // Any spacing between the buttons would add up from row to row and move them away from their
    // grid rows.
    buttons->setSpacing(0);
    QPushButton* first = nullptr;
    for (int row = 0; row < kPoints; ++row) {
        // The button ids run on from IdCollectFirst, so a row number is the id minus that base.
        auto* collect = Control<QPushButton>(group, IdCollectFirst + row);
        buttons->addWidget(collect);
        first = first ? first : collect;
    }
    // Each Collect button stands beside its row of the grid.
    const int rowHeight = first->sizeHint().height();
    for (int row = 0; row < kPoints; ++row)
        grid->setRowHeight(row, rowHeight);
    const int header = grid->horizontalHeader()->minimumHeight();
    // The row heights are set before this call, as it sums them into the grid's fixed height.
    FitGridToHeaders(grid);
    // Pushes the first button down past the header and the upper frame, level with row 0.
    buttons->insertSpacing(0, header + grid->frameWidth());
    buttons->addStretch(1);
    gridRow->addWidget(grid, 0, Qt::AlignTop);
    gridRow->addLayout(buttons);
    gridRow->addStretch(1);
    box->addLayout(gridRow);

    auto* reports = new QHBoxLayout;
    reports->addWidget(Control<QPushButton>(group, IdGenerateReport));
    reports->addWidget(Control<QPushButton>(group, IdPrintReport));
    reports->addStretch(1);
    box->addLayout(reports);
    return group;
}

// The device list stands beside the transmitter information, above the grid, so the page keeps
// the width of its grid and buttons.
void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(InformationGroup(page));
    auto* listGroup = Control<QGroupBox>(page, IdListGroup);
    auto* listBox = new QVBoxLayout(listGroup);
    auto* list = Control<QListWidget>(listGroup, IdDeviceList);
    list->setMinimumWidth(200);
    list->setMinimumHeight(3 * list->fontMetrics().height() + 8);
    listBox->addWidget(list);
    top->addWidget(listGroup, 1);
    outer->addLayout(top);
    outer->addWidget(TestGroup(page));
    outer->addStretch(1);
}

} // namespace

// Gives each column the width its header text needs within the header's fixed number of lines,
// then fixes the grid's size to the sum of columns, rows and frame. Header height, row heights and
// texts must be in place beforehand.
void FitGridToHeaders(QTableWidget* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // The header draws its text inside a margin on either side.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    // Whole lines that fit, but at least one: a height of 44 with a margin of 10 and a line
    // spacing of 16 gives 34 / 16, so 2 lines.
    const int lines = std::max(1, (header->minimumHeight() - margin) / metrics.lineSpacing());
    int width = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* item = grid->horizontalHeaderItem(c);
        const QString text = item ? item->text() : QString();
        int columnWidth = kColumnWidth;
        // Word wrap does not break inside a word, so the longest word sets the least width.
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            columnWidth = std::max(columnWidth, metrics.horizontalAdvance(word) + margin);
        // Widens the column in steps of 8 pixels until the wrapped text fits the lines; the height
        // of 10000 merely leaves the wrapping room. An empty text keeps the starting width.
        while (metrics.boundingRect(QRect(0, 0, columnWidth - margin, 10000), Qt::TextWordWrap, text).height()
               > lines * metrics.lineSpacing())
            columnWidth += 8;
        grid->setColumnWidth(c, columnWidth);
        width += columnWidth;
    }
    int rows = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows += grid->rowHeight(r);
    // The frame is drawn on both sides, hence twice its width in either direction.
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(width + frame, header->minimumHeight() + rows + frame);
}

const platform::DialogTemplate& PrecisionTemplate()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const platform::DialogTemplate tpl{IDD, "IDD_PRECISION_TEST", &SetUp};
    return tpl;
}
