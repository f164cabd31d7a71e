/*
 * Runs the node tree: a port root with device nodes below it, each holding a pointer to its cell
 * in the device manager as item data. Check marks flow into m_bScan, a search rebuilds the tree
 * and starts ScanOnLine, and progress comes back as window messages that blink, update or add
 * nodes. A user's selection goes on to the link, the current device and the active page, and a
 * locked page can stop it. m_bRebuilding and m_bSelectEnabled keep selections made by code off
 * that path.
 */
#include "app/LeftView.h"

#include "app/AppStrings.h"
#include "app/PageHost.h"
#include "base/SerialPorts.h"
#include "base/TablePage.h"
#include "base/logger/Logger.h"
#include "device/DeviceMessages.h"
#include "device/HartLinkApi.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartDevTable.h"
#include "global/VrSetting.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <exception>

namespace {

constexpr int kImageSize = 28; // the images as drawn; shown at the row's height
constexpr int kRowPadding = 6;
constexpr int kPortWrongText = 168;
constexpr int kCaptionText = 230;
constexpr int kSearchAllText = 107;

// The blinking node's phase, shared by every blinking node.
std::atomic<int> g_blinkToggle{0};

// An image that is not blank, port or no-device falls to the default branch and becomes a green
// disc; ImageOnlineSelected differs only by its dark outline.
QPixmap NodeImage(int image)
{
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    if (image == VrLeftView::ImageBlank)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case VrLeftView::ImagePort:
        painter.setBrush(QColor(40, 90, 170));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(3, 7, 22, 14, 3, 3);
        break;
    case VrLeftView::ImageNoDevice:
        painter.setBrush(QColor(190, 190, 190));
        painter.setPen(QColor(120, 120, 120));
        painter.drawEllipse(5, 5, 18, 18);
        break;
    default:
        painter.setBrush(QColor(40, 170, 70));
        painter.setPen(image == VrLeftView::ImageOnlineSelected ? QPen(QColor(20, 60, 20), 3) : QPen(Qt::NoPen));
        painter.drawEllipse(5, 5, 18, 18);
        break;
    }
    return pixmap;
}

// OnSelChanged takes a null result for a real item to mean the port root, so device nodes need
// their item data set right after insertion.
VrCellDevice* CellOf(const CXHtmlTree& tree, HTREEITEM item)
{
    return item ? reinterpret_cast<VrCellDevice*>(tree.GetItemData(item)) : nullptr;
}

// Text ids of the "Manual online" popup: the submenus and the first item of each.
struct NodeGroup {
    int submenuText;
    int firstItemText;
};
// Entry g serves addresses 16g to 16g + 15, and the item texts run on from firstItemText. Entry 1,
// for example, uses texts 176 to 191 for addresses 16 to 31.
constexpr NodeGroup kNodeGroups[4] = {{106, 108}, {227, 176}, {192, 193}, {209, 210}};

} // namespace

// The command ids have gaps, so each run of addresses has its own base: 15 gives 32825, 16 gives
// 32889, 20 gives 32893 and 21 gives 32895. An address outside 0 to 63 gives 0.
UINT VrLeftView::ManualOnlineCommand(int address)
{
    if (address < 0 || address > 63)
        return 0;
    if (address <= 15)
        return 32810 + UINT(address);
    if (address <= 20)
        return 32889 + UINT(address - 16);
    if (address <= 31)
        return 32895 + UINT(address - 21);
    // These cases must come before the test for 46 and below, which would give address 32 the id
    // 32907. Note that 33 and 34 have their ids in reverse order.
    switch (address) {
    case 32: return 32906;
    case 33: return 32909;
    case 34: return 32908;
    case 47: return 32924;
    default: break;
    }
    if (address <= 46)
        return 32910 + UINT(address - 35);
    return 32925 + UINT(address - 48);
}

// Inverts ManualOnlineCommand by trying the addresses in turn, so the id ranges are written down
// in one place only. A command that matches no address gives -1.
int VrLeftView::ManualOnlineAddress(UINT command)
{
    for (int address = 0; address < VrDeviceMgr::MaxDeviceCount; ++address) {
        if (ManualOnlineCommand(address) == command)
            return address;
    }
    return -1;
}

VrLeftView::VrLeftView(QWidget* parent) : QWidget(parent), Window(this)
{
    m_pTree = new CXHtmlTree(this);
    m_pTree->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                    QRect(10, 10, 100, 100), this, kTreeId);
    // The font stays the system's. Rows are as high as their text and check box need, not the
    // original's 40 pixels: at 40 a small screen showed too few addresses to tick those to search
    // without scrolling. The node images shrink to the row.
    m_pTree->Initialize(1, 0, 0);
    const int indicator = m_pTree->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, m_pTree);
    const int rowHeight = std::max(m_pTree->fontMetrics().height(), indicator) + kRowPadding;
    m_pTree->SetItemHeight(rowHeight);
    // The images are pushed in enumerator order because the tree calls name them by enumerator; a
    // new image has to keep that order.
    QList<QPixmap> images;
    for (int i = ImageBlank; i <= ImageOnlineSelected; ++i)
        images.push_back(NodeImage(i));
    const int imageSize = std::min(kImageSize, rowHeight - 2);
    m_pTree->SetImageList(images, QSize(imageSize, imageSize));
    m_pTree->setHeaderHidden(true);
    // Qt delivers mouse presses in an item view to its viewport, so a filter on the tree widget
    // itself would not see them.
    m_pTree->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 0, 0);
    layout->addWidget(m_pTree);

    connect(m_pTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The check box has taken its new state by now.
        if (!item)
            return;
        if (item == m_hRoot)
            ReadCheckMarks();
        else if (VrCellDevice* cell = CellOf(*m_pTree, item))
            cell->m_bScan = m_pTree->GetCheck(item) ? 1 : 0;
    });
    // This signal also fires when code changes the current item, which is why OnSelChanged begins
    // with guards.
    connect(m_pTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnSelChanged(current); });
    CreateHandle();
}

VrLeftView::~VrLeftView()
{
    // Done here, while the object is still a VrLeftView: from a base class destructor a virtual
    // call would no longer reach this class's OnDestroy.
    DestroyWindow();
}

void VrLeftView::OnDestroy()
{
    KillBlinkTimer();
    // The scan is stopped before the port is closed under it.
    m_DeviceMgr.StopScan();
    m_DeviceMgr.CloseCommPort();
}

void VrLeftView::OnInitialUpdate()
{
    OpenSerialPort();
}

// A missing cell is no failure: the type code is then 0 and the result still true. The address is
// m_nCurIndex as it stands, which is -1 after a search has begun.
bool VrLeftView::CurrentCell(int& address, WORD& typeCode) const
{
    const VrCellDevice* cell = VrDevice::GetDevice(m_nCurIndex);
    address = m_nCurIndex;
    typeCode = cell ? cell->GetDevTypeCode() : 0;
    return true;
}

void VrLeftView::OpenSerialPort()
{
    CLog& log = ModuleLog();
    log.Write(3, "VrLeftView::OpenSerialPort is Start !!!");
    m_DeviceMgr.m_hTree = GetSafeHwnd();
    // A port that does not open only brings up a warning. The tree is still built, with every cell
    // set offline first, so the addresses can be ticked.
    if (m_DeviceMgr.OpenCommPort() == 0) {
        platform::MessageBox(GetSafeHwnd(), MainText(kPortWrongText), MainText(kCaptionText), MB_OK | MB_ICONWARNING);
    }
    log.Write(3, "VrLeftView::OpenSerialPort Open Com End !!!");
    for (int i = 0; i < VrDeviceMgr::MaxDeviceCount; ++i)
        m_DeviceMgr.GetDeviceAt(i)->m_bOnLine = 0;
    log.Write(3, "VrLeftView::OpenSerialPort BuildNodeTree Start !!!");
    BuildNodeTree(-1);
    log.Write(3, "VrLeftView::OpenSerialPort is End !!!");
}

void VrLeftView::CloseSerialPort()
{
    m_DeviceMgr.CloseCommPort();
}

// The manager's port is matched by port name or device path, ignoring case, and gives the friendly
// name for the root node. With no match, or when the enumeration throws, the name from the
// settings is used instead.
QString VrLeftView::GetComName() const
{
    const QString port = m_DeviceMgr.m_strPort;
    try {
        QList<SSerInfo> ports;
        EnumSerialPorts(ports, 0);
        for (const SSerInfo& info : ports) {
            if (!port.isEmpty()
                && (info.portName.compare(port, Qt::CaseInsensitive) == 0
                    || info.devicePath.compare(port, Qt::CaseInsensitive) == 0))
                return info.friendlyName;
        }
    } catch (const std::exception& e) {
        ModuleLog().Write(3, "VrInfoView::GetComName() EnumSerialPorts Exption %s !!!", e.what());
    }
    return VrSetting().GetSerialPortName();
}

// An offline cell shows its address instead of its tag, for example Dev_5 for address 5.
QString VrLeftView::NodeText(const VrCellDevice& cell)
{
    return cell.m_bOnLine == 1 ? cell.m_strNodeTag : QStringLiteral("Dev_%1").arg(cell.m_nAddress);
}

void VrLeftView::ShowNode(HTREEITEM node, const VrCellDevice& cell)
{
    if (cell.m_bOnLine == 1)
        m_pTree->SetItemImage(node, ImageOnline, ImageOnlineSelected);
    else
        m_pTree->SetItemImage(node, ImageNoDevice, ImageNoDevice);
    m_pTree->SetItemText(node, NodeText(cell));
}

// Rebuilds the whole tree from the cells and selects the node of selectAddress; -1 matches no
// index and leaves nothing selected. Item handles taken before the call are dead afterwards, so
// callers look nodes up again with FindNode.
void VrLeftView::BuildNodeTree(int selectAddress)
{
    CLog& log = ModuleLog();
    log.Write(3, "VrInfoView::OnInitialUpdate() BuildNodeTree Start !!!");
    // Deleting and selecting items can fire currentItemChanged. The flag makes OnSelChanged ignore
    // that, also while m_hRoot still refers to the deleted root.
    m_bRebuilding = true;
    m_pTree->DeleteAllItems();
    m_hRoot = m_pTree->InsertItem(GetComName(), ImagePort, ImagePort, TVI_ROOT, TVI_LAST);
    HTREEITEM select = nullptr;
    for (int i = 0; i < VrDeviceMgr::MaxDeviceCount; ++i) {
        VrCellDevice* cell = m_DeviceMgr.GetDeviceAt(i);
        HTREEITEM node = nullptr;
        if (cell->m_bOnLine == 1)
            node = m_pTree->InsertItem(cell->m_strNodeTag, ImageOnline, ImageOnlineSelected, m_hRoot, TVI_LAST);
        else if (m_bDisplayOnLineOnly == 0)
            node = m_pTree->InsertItem(NodeText(*cell), ImageNoDevice, ImageNoDevice, m_hRoot, TVI_LAST);
        // In the online-only view an offline cell gets no node, so FindNode can return null for a
        // perfectly valid cell.
        if (!node)
            continue;
        m_pTree->SetItemData(node, reinterpret_cast<std::uintptr_t>(cell));
        // The mark comes from m_bScan because the old items are gone. Marks changed in the tree
        // must therefore be read before a rebuild or they are lost.
        m_pTree->SetCheck(node, cell->m_bScan != 0);
        if (i == selectAddress)
            select = node;
    }
    m_pTree->Expand(m_hRoot, TVE_EXPAND);
    m_pTree->SelectItem(select);
    m_bRebuilding = false;
    log.Write(3, "VrInfoView::OnInitialUpdate() BuildNodeTree End !!!");
}

// Compares pointers without dereferencing cell, so OnTimer can pass in a timer id cast to a cell
// pointer.
HTREEITEM VrLeftView::FindNode(const VrCellDevice* cell) const
{
    if (!m_hRoot || !cell)
        return nullptr;
    for (HTREEITEM node = m_pTree->GetChildItem(m_hRoot); node; node = m_pTree->GetNextSiblingItem(node)) {
        if (CellOf(*m_pTree, node) == cell)
            return node;
    }
    return nullptr;
}

// Copies the check marks into the cells. Only cells with a node are touched; those hidden by the
// online-only view keep their m_bScan.
void VrLeftView::ReadCheckMarks()
{
    if (!m_hRoot)
        return;
    for (HTREEITEM node = m_pTree->GetChildItem(m_hRoot); node; node = m_pTree->GetNextSiblingItem(node)) {
        if (VrCellDevice* cell = CellOf(*m_pTree, node))
            cell->m_bScan = m_pTree->GetCheck(node) ? 1 : 0;
    }
}

CTablePage* VrLeftView::ActivePage() const
{
    return m_pHost ? m_pHost->GetActivePage() : nullptr;
}

void VrLeftView::SendToActivePage(UINT message)
{
    if (CTablePage* page = ActivePage())
        page->SendMessage(message, 0, 0);
}

void VrLeftView::SettleWait()
{
    // An m_nSettleMs of 0 turns the pause off.
    if (m_nSettleMs)
        platform::Sleep(m_nSettleMs);
}

// Stops the active page before the scan starts, and reads the marks before the rebuild deletes the
// items that hold them. The view goes back to showing offline cells too, and no device is current
// until one is selected again.
void VrLeftView::SearchDevices()
{
    if (CTablePage* page = ActivePage()) {
        page->SendMessage(CTablePage::MsgPageStop, 0, 0);
        SettleWait();
    }
    m_bDisplayOnLineOnly = 0;
    m_nCurIndex = -1;
    ReadCheckMarks();
    BuildNodeTree(-1);
    ReadCheckMarks();
    m_DeviceMgr.ScanOnLine();
}

void VrLeftView::SearchAll()
{
    for (int i = 0; i < VrDeviceMgr::MaxDeviceCount; ++i) {
        VrCellDevice* cell = m_DeviceMgr.GetDeviceAt(i);
        cell->m_bOnLine = 0;
        cell->m_bScan = 1;
    }
    // This rebuild has to come before SearchDevices, which starts by reading the marks back from
    // the tree: the old marks would overwrite the m_bScan values just set.
    BuildNodeTree(-1);
    SearchDevices();
}

void VrLeftView::ManualOnline(int address)
{
    for (int i = 0; i < VrDeviceMgr::MaxDeviceCount; ++i) {
        VrCellDevice* cell = m_DeviceMgr.GetDeviceAt(i);
        // Only the chosen cell stays marked for the scan. The others are set offline as well,
        // while the chosen one keeps its online state for now.
        if (i == address) {
            cell->m_bScan = 1;
        } else {
            cell->m_bScan = 0;
            cell->m_bOnLine = 0;
        }
    }
    // As in SearchAll, the tree must show the new marks before SearchDevices reads them.
    BuildNodeTree(-1);
    SearchDevices();
}

void VrLeftView::ToggleOnlineOnly()
{
    // Selections stay without effect until the next left click in the tree, where OnTreeClick sets
    // the flag again.
    m_bSelectEnabled = 0;
    m_bDisplayOnLineOnly = m_bDisplayOnLineOnly ? 0 : 1;
    // If the current device is offline and the view now hides offline cells, it has no node and
    // nothing is selected.
    BuildNodeTree(m_nCurIndex);
}

void VrLeftView::KillBlinkTimer()
{
    if (m_nTimerId)
        KillTimer(m_nTimerId);
}

void VrLeftView::StopScan()
{
    m_DeviceMgr.StopScan();
}

// Ends what SearchDevices began: the view narrows to the devices found, with none selected, and
// the active page, stopped before the scan, is told MsgPageSelected.
void VrLeftView::OnScanFinished()
{
    m_bDisplayOnLineOnly = 1;
    BuildNodeTree(-1);
    SendToActivePage(CTablePage::MsgPageSelected);
}

QMenu* VrLeftView::CreateManualOnlineMenu(QWidget* parent)
{
    auto* menu = new QMenu(QStringLiteral("Manual online"), parent);
    auto addCommand = [this](QMenu* m, const QString& text, UINT id) {
        QAction* action = m->addAction(text);
        action->setData(id);
        // The high word of 0 becomes the code that OnCommandTable insists on, so a menu choice
        // takes the same road as any other command.
        connect(action, &QAction::triggered, this, [this, id] { SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); });
    };
    for (int group = 0; group < 4; ++group) {
        QMenu* sub = menu->addMenu(MainText(kNodeGroups[group].submenuText));
        // Group and item together give the address: group 2, item 3 is address 35, with text 196
        // and command 32910.
        for (int i = 0; i < 16; ++i)
            addCommand(sub, MainText(kNodeGroups[group].firstItemText + i), ManualOnlineCommand(group * 16 + i));
    }
    addCommand(menu, MainText(kSearchAllText), CmdSearchAll);
    return menu;
}

bool VrLeftView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pTree->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::RightButton) {
            // A right click selects nothing; on the port node it opens the popup.
            if (m_hRoot && m_pTree->itemAt(at) == m_hRoot) {
                QMenu* menu = CreateManualOnlineMenu(this);
                menu->exec(mouse->globalPosition().toPoint());
                menu->deleteLater();
            }
            return true;
        }
        // The filter sees the press before the tree does, so m_bSelectEnabled is already 1 when
        // the click changes the current item.
        if (mouse->button() == Qt::LeftButton)
            OnTreeClick(m_pTree->itemAt(at));
    }
    return QWidget::eventFilter(watched, event);
}

void VrLeftView::OnTreeClick(HTREEITEM)
{
    // The check marks are read once the box has its new state (itemClicked).
    m_bSelectEnabled = 1;
}

void VrLeftView::OnSelChanged(HTREEITEM item)
{
    // Rebuilds select what they select without the road; only the user's selections run it.
    if (m_bRebuilding || !m_bSelectEnabled || !item)
        return;
    VrCellDevice* cell = CellOf(*m_pTree, item);
    if (cell)
        SelectCell(cell);
    else
        SelectRoot();
}

// Moves the highlight back to the current device after a refused change. Clearing the flag keeps
// the nested OnSelChanged from starting another selection, and restoring it lets the user's next
// selection work.
void VrLeftView::KeepCurrentSelection()
{
    const int keepEnabled = m_bSelectEnabled;
    m_bSelectEnabled = 0;
    m_pTree->SelectItem(FindNode(VrDevice::GetDevice(m_nCurIndex)));
    m_bSelectEnabled = keepEnabled;
}

void VrLeftView::SelectCell(VrCellDevice* cell)
{
    const bool online = cell->m_bOnLine == 1;
    const WORD typeCode = online ? cell->GetDevTypeCode() : 0;
    const WORD manufacturerId = online ? cell->GetManuIDCode() : 0;
    // Pages are reloaded when the default pages are showing or the type code differs from the last
    // one loaded. An offline cell counts as type 0, so going from an online device to an offline
    // one normally reloads, while two devices of one type share the loaded pages.
    const bool reload = (m_pHost && m_pHost->GetDefaultPagesFlag() == 1) || typeCode != m_wLastType;
    CTablePage* active = ActivePage();
    if (reload && active) {
        active->SendMessage(CTablePage::MsgPageDeactive, 0, 0);
        SettleWait();
        // The lock is asked only after the page has had the deactivate message and the pause,
        // since its answer may depend on how it handled them.
        if (active->IsLock()) {
            // The locked page keeps its device: a device of another family never becomes
            // current under it, gets no parsers entered and is not announced to the page.
            KeepCurrentSelection();
            return;
        }
    }

    HartDevTable record = HartDevTable::Initial();
    device::Link().GetDevTable(static_cast<BYTE>(cell->m_nAddress), record.data(), int(record.size()));
    device::Link().SetCurrentIndex(static_cast<BYTE>(cell->m_nAddress));
    // The second argument is 1 from universal revision 7 on, the HART level that has additional
    // status.
    VrInfo::ShowDeviceStatus(cell->m_nAddress, record.u8(DevTableOffset::UniversalRevision) >= 7 ? 1 : 0, typeCode);

    if (reload) {
        cell->SpecialHartRcv();
        // Set before ReloadPages so that pages created there already find the new device current.
        VrDevice::SetCurrentDevice(cell);
        if (m_pHost) {
            m_pHost->ReloadPages(typeCode, manufacturerId);
            m_pHost->SetDefaultPagesFlag(0);
        }
        m_wLastType = typeCode;
    }

    SettleWait();
    // Without a reload this is the only place where the device becomes current. The index is then
    // read back from VrDevice, which keeps m_nCurIndex in step with it.
    VrDevice::SetCurrentDevice(cell);
    m_nCurIndex = VrDevice::GetCurrentDeviceIndex();
    SendToActivePage(CTablePage::MsgPageSelected);
}

void VrLeftView::SelectRoot()
{
    // With the default pages already showing, nothing has to be deactivated or swapped, so the
    // lock check is skipped too.
    if (m_pHost && m_pHost->GetDefaultPagesFlag() != 1) {
        CTablePage* active = ActivePage();
        if (active) {
            active->SendMessage(CTablePage::MsgPageDeactive, 0, 0);
            SettleWait();
        }
        if (active && active->IsLock()) {
            // As for a device: the locked page keeps its device and hears nothing.
            KeepCurrentSelection();
            return;
        }
        m_pHost->ShowDefaultPages();
        // The flag makes the next SelectCell reload even for the type still held in m_wLastType,
        // which is not reset here.
        m_pHost->SetDefaultPagesFlag(1);
    }
    VrInfo::HideMoreStatusInfo(true);

    SettleWait();
    VrDevice::SetCurrentDevice(nullptr);
    m_nCurIndex = VrDevice::GetCurrentDeviceIndex();
    SendToActivePage(CTablePage::MsgPageSelected);
}

bool VrLeftView::OnCommandTable(UINT id, int code)
{
    // A nonzero code is a control's notification, not a menu command.
    if (code != 0)
        return false;
    switch (id) {
    case CmdReadCheckMarks:
        ReadCheckMarks();
        return true;
    case CmdOnlineOnly:
        ToggleOnlineOnly();
        return true;
    case CmdSearchAll:
        SearchAll();
        return true;
    default:
        break;
    }
    // Any other id is tried as a manual online command; false leaves an unknown one to the caller.
    const int address = ManualOnlineAddress(id);
    if (address < 0)
        return false;
    ManualOnline(address);
    return true;
}

bool VrLeftView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrLeftView> table[] = {
        {MsgScanFinished, &VrLeftView::OnScanFinishedMsg},
        {MsgCellResult, &VrLeftView::OnCellResult},
        {MsgCellScanning, &VrLeftView::OnCellScanning},
        {MsgUpdateNode, &VrLeftView::OnUpdateNode},
        {MsgDeviceOffline, &VrLeftView::OnDeviceOffline},
        {MsgRestoreDeviceMgr, &VrLeftView::OnRestoreDeviceMgr},
        {WM_TIMER, &VrLeftView::OnTimer},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || Window::OnMessage(message, wParam, lParam, result);
}

LRESULT VrLeftView::OnScanFinishedMsg(WPARAM, LPARAM)
{
    OnScanFinished();
    return 0;
}

LRESULT VrLeftView::OnCellScanning(WPARAM wParam, LPARAM)
{
    if (!wParam)
        return 0;
    // The cell pointer doubles as the timer id. Each scanned cell thus has a timer of its own, and
    // OnTimer and OnCellResult get the cell back from wParam.
    m_nTimerId = SetTimer(static_cast<UINT_PTR>(wParam), kBlinkMs);
    return 0;
}

LRESULT VrLeftView::OnTimer(WPARAM wParam, LPARAM)
{
    const auto* cell = reinterpret_cast<const VrCellDevice*>(wParam);
    // fetch_xor returns the old value, so the second xor yields the new phase: an old 0 gives 1
    // and the online image. Blinking nodes share the phase, so each tick flips it for all of them.
    const int toggle = g_blinkToggle.fetch_xor(1) ^ 1;
    if (HTREEITEM node = FindNode(cell)) {
        const int image = toggle ? ImageOnline : ImageNoDevice;
        m_pTree->SetItemImage(node, image, image);
    }
    return 0;
}

LRESULT VrLeftView::OnCellResult(WPARAM wParam, LPARAM)
{
    auto* cell = reinterpret_cast<VrCellDevice*>(wParam);
    if (!cell)
        return 0;
    // The blinking ends before the final image is set, or a later tick could paint over it.
    KillTimer(static_cast<UINT_PTR>(wParam));
    if (HTREEITEM node = FindNode(cell)) {
        ShowNode(node, *cell);
    } else if (cell->m_bOnLine == 1 && m_hRoot) {
        // The cell has no node because the view hides offline cells, so one is added now. It goes
        // to the end of the list; the next BuildNodeTree puts it in address order.
        m_bRebuilding = true;
        HTREEITEM added = m_pTree->InsertItem(cell->m_strNodeTag, ImageOnline, ImageOnlineSelected, m_hRoot, TVI_LAST);
        m_pTree->SetItemData(added, reinterpret_cast<std::uintptr_t>(cell));
        m_pTree->SetCheck(added, TRUE);
        m_pTree->Expand(m_hRoot, TVE_EXPAND);
        m_bRebuilding = false;
    }
    return 0;
}

// wParam is the address to make current and reselect. A positive lParam also replaces the loaded
// pages with the default ones and tells the active page.
LRESULT VrLeftView::OnUpdateNode(WPARAM wParam, LPARAM lParam)
{
    m_nCurIndex = static_cast<int>(wParam);
    m_bSelectEnabled = 0;
    BuildNodeTree(m_nCurIndex);
    if (lParam > 0 && m_pHost) {
        m_pHost->ShowDefaultPages();
        m_pHost->SetDefaultPagesFlag(1);
        SendToActivePage(CTablePage::MsgPageSelected);
    }
    return 0;
}

LRESULT VrLeftView::OnDeviceOffline(WPARAM, LPARAM lParam)
{
    const int address = static_cast<int>(lParam);
    if (VrCellDevice* cell = VrDevice::GetDevice(address)) {
        cell->m_bOnLine = 0;
        cell->UpdateNode(address, 1);
        // The 1 brings up the default pages, as the device behind the loaded ones has gone.
        OnUpdateNode(static_cast<WPARAM>(address), 1);
    }
    // Drops the selection that OnUpdateNode has just restored; m_nCurIndex keeps the address.
    BuildNodeTree(-1);
    return 0;
}

LRESULT VrLeftView::OnRestoreDeviceMgr(WPARAM, LPARAM)
{
    // Makes this view's manager the one behind the static VrDevice calls again.
    VrDevice::SetDeviceMgr(&m_DeviceMgr);
    return 0;
}
