/*
 * Builds the widgets and layouts of the special commands page for both builds and hands them out
 * as dialog templates. PTSpecTemplate picks a template; its set-up function calls Frame for the
 * column both builds share and then adds the build's own rows or groups. Each control the page
 * addresses gets its id through Control, and most texts are left empty here. The two builds reuse
 * id numbers, for instance 10015 for the user value and for the logo, so their own controls must
 * not meet on one page.
 */
#include "PTSpecTemplate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ptspec {

namespace {

constexpr int kTableEditWidth = 72;
// The 16 table points fill two blocks of eight rows, side by side.
constexpr int kTableRowsPerBlock = 8;

// The Qt parent owns the widget, so nothing here deletes it. The id is set at once because
// FindControl looks controls up by it, as DisplayRows does right after creating them.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

QLabel* Label(QWidget* parent, int id) { return Control<QLabel>(parent, id); }
QPushButton* Button(QWidget* parent, int id) { return Control<QPushButton>(parent, id); }

QComboBox* List(QWidget* parent, int id)
{
    auto* box = Control<QComboBox>(parent, id);
    // The lists are created empty; with this policy a box adapts its width when entries are added
    // later.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// The default limit of 32767 is QLineEdit's own, so an edit made without a length behaves like a
// plain one.
QLineEdit* Edit(QWidget* parent, int id, int maxLength = 32767)
{
    auto* edit = Control<QLineEdit>(parent, id);
    edit->setMaxLength(maxLength);
    return edit;
}

// Serves the LCD and local operation settings, which differ only in their ids. The stretch in
// column 1 gives spare width to the list, not to the label or button.
QGroupBox* ListGroup(QWidget* page, int group, int label, int list, int set)
{
    auto* box = Control<QGroupBox>(page, group);
    auto* g = new QGridLayout(box);
    g->addWidget(Label(box, label), 0, 0);
    g->addWidget(List(box, list), 0, 1);
    g->addWidget(Button(box, set), 0, 2);
    g->setColumnStretch(1, 1);
    return box;
}

QGroupBox* SmallSignalGroup(QWidget* page)
{
    auto* box = Control<QGroupBox>(page, IdSmallSignalGroup);
    auto* g = new QGridLayout(box);
    g->addWidget(Label(box, IdSmallSignalLabel), 0, 0);
    g->addWidget(Edit(box, IdSmallSignal), 0, 1);
    // "FS" is fixed text without an id, so it cannot be reached or translated through the control
    // ids.
    g->addWidget(new QLabel(QStringLiteral("FS"), box), 0, 2);
    g->addWidget(Button(box, IdSetSmallSignal), 0, 3);
    g->setColumnStretch(1, 1);
    return box;
}

// The version line, the three settings and the four operations: both builds.
QVBoxLayout* CommonColumn(QWidget* page)
{
    auto* column = new QVBoxLayout;
    column->addWidget(Label(page, IdVersion));
    column->addWidget(ListGroup(page, IdLcdGroup, IdLcdLabel, IdLcdList, IdSetLcd));
    column->addWidget(ListGroup(page, IdLocalGroup, IdLocalLabel, IdLocalList, IdSetLocal));
    column->addWidget(SmallSignalGroup(page));
    auto* operations = new QGridLayout;
    operations->addWidget(Button(page, IdRestoreRange), 0, 0);
    operations->addWidget(Button(page, IdRestorePvZero), 0, 1);
    operations->addWidget(Button(page, IdRestoreFactory), 1, 0);
    operations->addWidget(Button(page, IdSaveDefault), 1, 1);
    column->addLayout(operations);
    return column;
}

// The row counter is raised in the last addWidget call of a row, so a control added to a row must
// go before that call or it lands one row lower.
QGroupBox* UserUnitGroup(QWidget* page)
{
    auto* box = Control<QGroupBox>(page, IdUserGroup);
    auto* g = new QGridLayout(box);
    int row = 0;
    g->addWidget(Label(box, IdUserValueLabel), row, 0);
    auto* value = Edit(box, IdUserValue);
    value->setReadOnly(true);
    g->addWidget(value, row, 1);
    g->addWidget(Label(box, IdUserValueUnit), row++, 2);
    g->addWidget(Label(box, IdModeLabel), row, 0);
    g->addWidget(List(box, IdModeList), row, 1);
    g->addWidget(Button(box, IdSetMode), row++, 2);
    g->addWidget(Label(box, IdClassLabel), row, 0);
    g->addWidget(List(box, IdClassList), row++, 1);
    g->addWidget(Label(box, IdUnitLabel), row, 0);
    g->addWidget(List(box, IdUnitList), row++, 1);
    g->addWidget(Label(box, IdUnitTextLabel), row, 0);
    // Five characters match the five-byte unit text field that UnitTextField builds; a change to
    // one length needs the other.
    g->addWidget(Edit(box, IdUnitText, 5), row++, 1);
    g->addWidget(Label(box, IdEu0Label), row, 0);
    g->addWidget(Edit(box, IdEu0), row, 1);
    g->addWidget(Label(box, IdEu0Unit), row++, 2);
    g->addWidget(Label(box, IdEu100Label), row, 0);
    g->addWidget(Edit(box, IdEu100), row, 1);
    g->addWidget(Label(box, IdEu100Unit), row++, 2);
    // Spans columns 1 and 2, so the button lines up with the right edge of the unit labels.
    g->addWidget(Button(box, IdSetUserUnit), row, 1, 1, 2, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    return box;
}

QGroupBox* TableGroup(QWidget* page)
{
    auto* box = Control<QGroupBox>(page, IdTableGroup);
    box->setTitle(QStringLiteral("X-Y"));
    auto* outer = new QVBoxLayout(box);
    auto* points = new QHBoxLayout;
    points->addWidget(Label(box, IdPointsLabel));
    points->addWidget(List(box, IdPointsList));
    points->addWidget(Button(box, IdSetPoints));
    points->addStretch(1);
    outer->addLayout(points);
    auto* g = new QGridLayout;
    for (int i = 0; i < kTablePoints; ++i) {
        const int row = i % kTableRowsPerBlock;
        // Each block takes four columns: X label, X edit, Y label, Y edit. Point 11 gives row 3
        // and column 4, so its edits stand in columns 5 and 7.
        const int column = 4 * (i / kTableRowsPerBlock);
        auto* x = Label(box, XLabel(i));
        // The number is padded to two digits, so point 3 reads "X03". YLabel ids count down from
        // 10101, which keeps them clear of the XLabel ids 10070 to 10085.
        x->setText(QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0')));
        auto* y = Label(box, YLabel(i));
        y->setText(QStringLiteral("Y%1").arg(i, 2, 10, QLatin1Char('0')));
        auto* xEdit = Edit(box, XEdit(i));
        auto* yEdit = Edit(box, YEdit(i));
        xEdit->setFixedWidth(kTableEditWidth);
        yEdit->setFixedWidth(kTableEditWidth);
        g->addWidget(x, row, column);
        g->addWidget(xEdit, row, column + 1);
        g->addWidget(y, row, column + 2);
        g->addWidget(yEdit, row, column + 3);
    }
    outer->addLayout(g);
    outer->addWidget(Button(box, IdSetTable), 0, Qt::AlignRight);
    return box;
}

// The display build's logo, decimal digits, count and manufacturer rows, hidden until a device of
// type E2E1 or E2E2 is shown.
QGridLayout* DisplayRows(QWidget* page)
{
    auto* g = new QGridLayout;
    int row = 0;
    g->addWidget(Label(page, IdLogoLabel), row, 0);
    g->addWidget(Edit(page, IdLogo, 10), row, 1);
    g->addWidget(Button(page, IdSetLogo), row++, 2);
    g->addWidget(Label(page, IdDigitsLabel), row, 0);
    g->addWidget(List(page, IdDigitsList), row, 1);
    g->addWidget(Button(page, IdSetDigits), row++, 2);
    g->addWidget(Label(page, IdCountLabel), row, 0);
    g->addWidget(Edit(page, IdCount), row, 1);
    g->addWidget(Button(page, IdSetCount), row++, 2);
    g->addWidget(Label(page, IdManufacturerLabel), row, 0);
    g->addWidget(Edit(page, IdManufacturer), row, 1);
    g->addWidget(Button(page, IdSetManufacturer), row++, 2);
    g->setColumnStretch(1, 1);
    // The controls are children of the page from their creation, so they are found although this
    // grid is not yet attached. An explicit hide also outlasts showing the page. A row added above
    // needs its ids in kDisplayControls to start hidden.
    for (int id : kDisplayControls)
        platform::FindControl(page, id)->hide();
    return g;
}

// The controls keep their natural size on a wide pane; the room left stays to the right and below.
// columns receives the row the build adds its own columns to; the common column is returned.
QVBoxLayout* Frame(QWidget* page, QHBoxLayout** columnsOut = nullptr)
{
    // This constructor makes the layout the page's own; the layouts created without a parent pass
    // to it through the addLayout calls.
    auto* row = new QHBoxLayout(page);
    auto* columns = new QHBoxLayout;
    auto* outer = new QVBoxLayout;
    outer->addLayout(columns);
    outer->addStretch(1);
    row->addLayout(outer);
    row->addStretch(1);
    auto* common = CommonColumn(page);
    columns->addLayout(common);
    if (columnsOut)
        *columnsOut = columns;
    return common;
}

void SetUpUserUnitPage(QWidget* page, bool shown)
{
    QHBoxLayout* columns = nullptr;
    // The stretch goes below the common column and holds its controls at the top beside the taller
    // groups.
    Frame(page, &columns)->addStretch(1);
    auto* user = UserUnitGroup(page);
    auto* table = TableGroup(page);
    auto* userColumn = new QVBoxLayout;
    userColumn->addWidget(user);
    userColumn->addStretch(1);
    columns->addLayout(userColumn);
    columns->addWidget(table, 0, Qt::AlignTop);
    // The groups are built and then hidden, not left out, so look-ups by id still find their
    // controls under language 1049.
    if (!shown) {
        user->hide();
        table->hide();
        platform::FindControl(page, IdSaveDefault)->hide();
    }
}

void SetUpDisplay(QWidget* page)
{
    QVBoxLayout* common = Frame(page);
    common->addLayout(DisplayRows(page));
    common->addStretch(1);
}

void SetUpUserUnit(QWidget* page)
{
    SetUpUserUnitPage(page, true);
}

void SetUpUserUnit1049(QWidget* page)
{
    SetUpUserUnitPage(page, false);
}

} // namespace

// The templates are function statics, so the returned reference stays valid after the call. The
// display build has one template and ignores language1049.
const platform::DialogTemplate& PTSpecTemplate(Build build, bool language1049)
{
    static const platform::DialogTemplate display{IDD, "IDD_PT_SPECIAL_COMMAND", &SetUpDisplay};
    static const platform::DialogTemplate userUnit{IDD, "IDD_PT_SPECIAL_COMMAND", &SetUpUserUnit};
    static const platform::DialogTemplate userUnit1049{IDD_1049, "IDD_PT_SPECIAL_COMMAND_1049", &SetUpUserUnit1049};
    if (build == Build::Display)
        return display;
    return language1049 ? userUnit1049 : userUnit;
}

} // namespace ptspec
