/*
 * Builds the identity page's controls in code. SetUp is handed to the dialog template and lays out
 * one group of editable and status fields above two read-only groups, for identification and
 * revisions. Controls are created through one helper that gives them their id, and the page later
 * finds them by that id. Labels and group titles stay empty here, because the page fills them from
 * its text tables when it localizes.
 */
#include "BasicInfoTemplate.h"

#include "BasicInfoIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace basicinfo;

// Creates a control under its parent, which then owns it as usual in Qt, and registers the id. A
// control made without this step could not be reached by the page's id-based calls.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

// A maxLength of 0 leaves the edit at Qt's own default limit.
QLineEdit* Edit(QWidget* parent, int id, int maxLength = 0, bool readOnly = false)
{
    auto* e = Control<QLineEdit>(parent, id);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

// A label and its control in one grid row.
void Row(QGridLayout* grid, int row, QWidget* parent, int labelId, QWidget* control, int column = 0)
{
    grid->addWidget(Control<QLabel>(parent, labelId), row, column);
    grid->addWidget(control, row, column + 1);
}

void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);

    auto* info = Control<QGroupBox>(page, IdInfoGroup);
    auto* g = new QGridLayout(info);
    auto* polling = Control<QComboBox>(info, IdPolling);
    // Items are added in address order, so the item index is the polling address; the page reads
    // and sets the index directly and relies on this.
    for (int i = 0; i < 64; ++i)
        polling->addItem(QString::number(i));
    Row(g, 0, info, 9038, polling);
    // The limits match what the write commands can carry: 32, 16 and 8 characters pack into 24, 12
    // and 6 bytes.
    Row(g, 1, info, 9039, Edit(info, IdMessage, 32));
    Row(g, 2, info, 9040, Edit(info, IdDescriptor, 16));
    Row(g, 3, info, 9041, Edit(info, IdTag, 8));
    // No limit is set for the long tag; a text over 32 characters is reported by CheckApply
    // instead of being cut while typing.
    Row(g, 4, info, 9060, Edit(info, IdLongTag));
    // The three date edits and their separator labels share one grid cell, so they need a layout
    // of their own.
    auto* date = new QHBoxLayout;
    date->addWidget(Edit(info, IdYear, 4));
    date->addWidget(Control<QLabel>(info, 9055));
    date->addWidget(Edit(info, IdMonth, 2));
    date->addWidget(Control<QLabel>(info, 9056));
    date->addWidget(Edit(info, IdDay, 2));
    date->addWidget(Control<QLabel>(info, 9057));
    g->addWidget(Control<QLabel>(info, 9042), 5, 0);
    g->addLayout(date, 5, 1);
    Row(g, 6, info, 9043, Edit(info, IdAssembly, 6));
    // From here the rows fill grid columns 2 and 3, beside the editable fields in columns 0 and 1.
    Row(g, 0, info, 4046, Edit(info, IdAlarm, 0, true), 2);
    Row(g, 1, info, 9045, Edit(info, IdWriteProtect, 0, true), 2);
    Row(g, 2, info, 9046, Edit(info, IdVendor, 0, true), 2);
    Row(g, 3, info, IdIdNoLabel, Edit(info, IdIdNo, 0, true), 2);
    Row(g, 4, info, IdNameLabel, Edit(info, IdName, 0, true), 2);
    g->addWidget(Control<QPushButton>(info, IdApply), 6, 3);
    outer->addWidget(info);

    auto* lower = new QHBoxLayout;
    auto* ident = Control<QGroupBox>(page, IdIdentGroup);
    auto* gi = new QGridLayout(ident);
    Row(gi, 0, ident, 9047, Edit(ident, IdManufacturer, 0, true));
    Row(gi, 1, ident, 9048, Edit(ident, IdDeviceType, 0, true));
    Row(gi, 2, ident, 9049, Edit(ident, IdDeviceId, 0, true));
    Row(gi, 3, ident, 9050, Edit(ident, IdUniqueId, 0, true));
    lower->addWidget(ident);
    auto* rev = Control<QGroupBox>(page, IdRevisionGroup);
    auto* gr = new QGridLayout(rev);
    Row(gr, 0, rev, 9051, Edit(rev, IdUniversalRev, 0, true));
    Row(gr, 1, rev, 9052, Edit(rev, IdDeviceRev, 0, true));
    Row(gr, 2, rev, 9053, Edit(rev, IdHardwareRev, 0, true));
    Row(gr, 3, rev, 9054, Edit(rev, IdSoftwareRev, 0, true));
    lower->addWidget(rev);
    outer->addLayout(lower);
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& BasicInfoTemplate()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const platform::DialogTemplate tpl{IDD, "IDD_BASIC_INFO", &SetUp};
    return tpl;
}
