/*
 * Lists the online devices in a flat table of five columns. SetUp creates the list without
 * columns, Localize adds the columns and headings, and FillList rebuilds the rows from copies of
 * the device cells each time the page is activated, selected or localised. Both look the list up
 * by its control id and stop when it is not there.
 */
#include "VrDlgDevList.h"

#include "base/Edition.h"
#include "base/Language.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "platform/ResourceStrings.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kColumnWidth = 100;
constexpr int kColumnCount = 5;

// Section "list". 12007, 12008 and 12010 name the manufacturer and types in the Russian edition.
const platform::ResourceString kListTexts[] = {
    {12001, u" List "},
    {12002, u"Polling"},
    {12003, u"Tag"},
    {12004, u"Manufacturer"},
    {12005, u"Type"},
    {12006, u"Date"},
    {12007, u"Pelvar"},
    {12008, u"RQM-GD480II"},
    {12010, u"Pelvar HART"},
};

// The language's own text wins; kListTexts is the fallback, and an id found in neither gives an
// empty string.
QString ListText(int id)
{
    const QString fromLanguage = TheLanguage().GetResString(QStringLiteral("list"), id);
    if (!fromLanguage.isEmpty())
        return fromLanguage;
    for (const platform::ResourceString& row : kListTexts)
        if (static_cast<int>(row.id) == id)
            return QString::fromUtf16(row.text);
    return QString();
}

void SetUp(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* list = new QTreeWidget(page);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setColumnCount(0);
    platform::SetControlId(list, VrDlgDevList::IdList);
    layout->addWidget(list);
}

} // namespace

const platform::DialogTemplate& DevListTemplate()
{
    static const platform::DialogTemplate tpl{VrDlgDevList::IDD, "IDD_DEV_LIST", &SetUp};
    return tpl;
}

VrDlgDevList::VrDlgDevList(QWidget* parent) : CTablePage(IDD, parent) {}

VrDlgDevList::~VrDlgDevList()
{
    // Called here because virtual calls made from a base destructor would no longer reach this
    // class.
    DestroyWindow();
}

QTreeWidget* VrDlgDevList::List() const
{
    return GetDlgItemAs<QTreeWidget>(IdList);
}

BOOL VrDlgDevList::OnInitDialog()
{
    CTablePage::OnInitDialog();
    Localize();
    return TRUE;
}

void VrDlgDevList::Localize()
{
    setWindowTitle(ListText(12001));
    QTreeWidget* list = List();
    if (!list)
        return;
    QStringList titles;
    // Ids 12002 to 12006 give exactly kColumnCount titles. This range, the count and the order of
    // the cells in FillList have to change together.
    for (int id = 12002; id <= 12006; ++id)
        titles << ListText(id);
    list->setColumnCount(kColumnCount);
    list->setHeaderLabels(titles);
    // Column alignment through the header itself: an item's alignment would register a
    // variant type from this module, which must not outlive the module in Qt's type registry.
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < kColumnCount; ++c)
        list->setColumnWidth(c, kColumnWidth);
}

void VrDlgDevList::FillList()
{
    SetProgress(0);
    QTreeWidget* list = List();
    if (!list)
        return;
    list->clear();
    // The Russian edition takes manufacturer and type from the list texts instead of the device:
    // type codes 0xE0B3 and 0xE0CF show text 12008, all others 12010.
    const bool russian = IsRussianEdition() != 0;
    for (int address = 0; address < VrDevice::DevCount; ++address) {
        VrCellDevice device;
        // The online flag is read only after the copy succeeded, and a flag other than 1 gives no
        // row.
        if (!VrDevice::CopyDevice(address, device) || device.m_bOnLine != 1)
            continue;
        // Offline cells never get this far, and the row's texts are read from the copy after this
        // call.
        VrDevice::RefreshDevice(address, device);
        QStringList row;
        row << QString::asprintf("%02d", address) << device.m_strTag;
        if (russian) {
            const WORD type = device.GetDevTypeCode();
            row << ListText(12007) << ListText(type == 0xE0B3 || type == 0xE0CF ? 12008 : 12010);
        } else {
            row << device.m_strManufacturer << device.m_strDevType;
        }
        row << device.m_strDate;
        list->addTopLevelItem(new QTreeWidgetItem(row));
    }
}
