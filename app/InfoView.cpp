/*
 * Shows device and communication state in a side pane: a column of lamps and, on demand, a tree of
 * status bits. Other parts drive it by window messages, which OnMessage routes to the handlers;
 * OnInitialUpdate makes its handle known to the device services, and OnDestroy withdraws it. The
 * tree is built from a loaded description for the current status type, then repainted from
 * m_byteStates, which OnUpdateMoreStatus fills from the device table. m_bTreeReady records whether
 * a tree has been set up, and the hide and clear messages are refused without one.
 */
#include "app/InfoView.h"

#include "app/AppMessages.h"
#include "app/AppStrings.h"
#include "app/DeviceServices.h"
#include "app/LampImages.h"
#include "base/VrLock.h"
#include "base/logger/Logger.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageTable.h"
#include "platform/ProgramFolder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Where the status bytes start in a device table record: state entry 0 is read from byte 792,
// entry 1 from byte 793, so the record must be long enough for all entries.
constexpr int kAdditionalStatusOffset = 792;
const QColor kBackground(255, 255, 248);

} // namespace

// Builds all child widgets in code. Qt's parent links own them, so the raw pointers kept here are
// not deleted by this class. The host may be null; the handlers test it before use.
VrInfoView::VrInfoView(QWidget* parent, VrInfoPaneHost* host) : QWidget(parent), Window(this), m_host(host)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setMinimumWidth(0);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The form follows the pane's width, so with the horizontal scroll bar off the long lamp
    // labels wrap and only vertical scrolling remains.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* form = new QWidget;
    form->setAutoFillBackground(true);
    form->setPalette(pal);
    // The scroll area takes ownership of the form, which was created without a parent.
    scroll->setWidget(form);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* lamps = new QGridLayout;
    lamps->setHorizontalSpacing(6);
    lamps->setVerticalSpacing(3);
    lamps->setColumnStretch(1, 1);
    for (int i = 0; i < kLampCount; ++i) {
        m_lamps[i] = new QLabel(form);
        m_lamps[i]->setFixedSize(kLampSize, kLampSize);
        platform::SetControlId(m_lamps[i], kLampIds[i]);
        m_labels[i] = new QLabel(form);
        m_labels[i]->setWordWrap(true);
        m_labels[i]->setAttribute(Qt::WA_TranslucentBackground);
        platform::SetControlId(m_labels[i], kLabelIds[i]);
        lamps->addWidget(m_lamps[i], i, 0, Qt::AlignTop);
        lamps->addWidget(m_labels[i], i, 1);
    }
    layout->addLayout(lamps);

    m_groupBox = new QGroupBox(form);
    platform::SetControlId(m_groupBox, kGroupBoxId);
    auto* groupLayout = new QVBoxLayout(m_groupBox);
    m_pStatusTree = new VrStatusTree(m_groupBox);
    platform::SetControlId(m_pStatusTree, kStatusTreeId);
    m_pStatusTree->setMinimumHeight(300);
    groupLayout->addWidget(m_pStatusTree);
    m_groupBox->hide();
    layout->addWidget(m_groupBox, 1);
    layout->addStretch();

    AllLampsDark();
    // Comes last, so the lamps, labels and tree that the message handlers use exist before there
    // is a handle to send to.
    CreateHandle();
}

VrInfoView::~VrInfoView()
{
    // Done here while this object is still whole; once the base destructor runs, a virtual call
    // would no longer reach this class's OnDestroy.
    DestroyWindow();
}

void VrInfoView::OnDestroy()
{
    // The status senders must not reach a pane that is going away.
    DeviceServices().SetInfoHwnd(0);
}

bool VrInfoView::OnInitialUpdate()
{
    DeviceServices().SetInfoHwnd(GetSafeHwnd());
    AllLampsDark();
    Localize();
    m_groupBox->hide();
    // A failed load is reported by the return value only. The lamps work without the description,
    // and BuildTree then leaves the tree empty.
    const bool loaded = LoadDescription(platform::ProgramFolder() + QStringLiteral("OEMConf/DevStatusCfg.cfg"));
    if (loaded)
        ModuleLog().Write(3, "VrInfoView::OnInitialUpdate() is End !!!");
    return loaded;
}

bool VrInfoView::LoadDescription(const QString& path)
{
    return m_description.Load(path);
}

void VrInfoView::Localize()
{
    for (int i = 0; i < kLampCount; ++i)
        m_labels[i]->setText(MainText(AppText::LampLabelFirst + i));
    m_groupBox->setTitle(MainText(AppText::MoreStatus));
}

int VrInfoView::GetLampImage(int lamp) const
{
    return lamp >= 0 && lamp < kLampCount ? m_lampImages[lamp] : 0;
}

bool VrInfoView::IsGroupBoxVisible() const
{
    // Asks whether the box itself was hidden. isVisible() would also be false whenever the pane or
    // a parent of it is not shown.
    return !m_groupBox->isHidden();
}

// The lamp index must be in range; the callers see to that.
void VrInfoView::SetLamp(int lamp, int bitmapId)
{
    // Skips the redraw when the image is unchanged. The width test lets the first call through
    // even if the stored id already equals the wanted one, since no pixmap has been set yet.
    if (m_lampImages[lamp] == bitmapId && m_lamps[lamp]->pixmap().width() > 0)
        return;
    m_lampImages[lamp] = bitmapId;
    m_lamps[lamp]->setPixmap(LampImages::Pixmap(bitmapId, kLampSize));
}

void VrInfoView::AllLampsDark()
{
    for (int i = 0; i < kLampCount; ++i)
        SetLamp(i, LampImages::Dark);
}

bool VrInfoView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrInfoView> table[] = {
        {AppMsg::MsgInfoPane, &VrInfoView::OnInfoPane},
        {AppMsg::MsgInfoLight, &VrInfoView::OnInfoLight},
        {AppMsg::MsgInfoTimer, &VrInfoView::OnInfoTimer},
        {AppMsg::MsgInitStatusTree, &VrInfoView::OnInitStatusTree},
        {AppMsg::MsgHideMoreStatusInfo, &VrInfoView::OnHideMoreStatusInfo},
        {AppMsg::MsgClearStatusTree, &VrInfoView::OnClearStatusTree},
        {AppMsg::MsgUpdateMoreStatus, &VrInfoView::OnUpdateMoreStatus},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || Window::OnMessage(message, wParam, lParam, result);
}

LRESULT VrInfoView::OnInfoPane(WPARAM wParam, LPARAM)
{
    if (!m_host)
        return 0;
    // wParam carries a pointer to the text. It is read during the call and not deleted here, so
    // the sender keeps ownership and must keep it alive until then.
    const QString* text = reinterpret_cast<const QString*>(wParam);
    if (!text || text->isEmpty())
        m_host->SetStatusText(QString());
    else
        m_host->SetStatusText(QStringLiteral("  ") + *text);
    return 0;
}

LRESULT VrInfoView::OnInfoLight(WPARAM wParam, LPARAM lParam)
{
    // A positive lParam turns all lamps off and wParam is ignored; otherwise wParam is the index
    // of the lamp to light.
    if (lParam > 0) {
        AllLampsDark();
        return 0;
    }
    // The comparison is unsigned, so a negative index converted to WPARAM becomes very large and
    // is refused too.
    if (wParam >= static_cast<WPARAM>(kLampCount))
        return 0;
    const int lamp = static_cast<int>(wParam);
    // Lamps 0 to 7 use the device image; from 8 on they use the communication image and also have
    // the host open the pane.
    if (lamp >= 8 && m_host)
        m_host->OpenInfoPane();
    SetLamp(lamp, lamp < 8 ? LampImages::DeviceLit : LampImages::CommLit);
    return 0;
}

LRESULT VrInfoView::OnInfoTimer(WPARAM wParam, LPARAM)
{
    // Non-zero stops the timer and releases VrLock; zero starts the timer with a period of 1000
    // ms.
    if (wParam) {
        KillTimer(kTimerId);
        VrLock::UnLock();
    } else {
        SetTimer(kTimerId, 1000);
    }
    return 0;
}

LRESULT VrInfoView::OnInitStatusTree(WPARAM wParam, LPARAM lParam)
{
    // The type is stored even when wParam is 0 and no tree is built; BuildTree reads it from the
    // member.
    m_wStatusType = static_cast<WORD>(lParam);
    if (wParam) {
        BuildTree();
        m_bTreeReady = true;
        m_groupBox->show();
    }
    return 0;
}

LRESULT VrInfoView::OnHideMoreStatusInfo(WPARAM wParam, LPARAM)
{
    if (!m_bTreeReady)
        return -1;
    // The cast makes the test signed, so a negative value does not hide the box.
    if (static_cast<INT_PTR>(wParam) > 0) {
        m_groupBox->hide();
        m_pStatusTree->DeleteAllItems();
        // The tree, its description and its states are emptied together, because RedrawTree uses
        // their positions to match them.
        m_treeBytes.clear();
        m_byteStates.clear();
        m_bTreeReady = false;
    }
    return 0;
}

LRESULT VrInfoView::OnClearStatusTree(WPARAM wParam, LPARAM)
{
    if (!m_bTreeReady)
        return -1;
    // Repaints from the stored states; m_byteStates itself is not changed.
    if (wParam)
        RedrawTree();
    return 0;
}

LRESULT VrInfoView::OnUpdateMoreStatus(WPARAM, LPARAM)
{
    const int index = DeviceServices().GetCurrentDeviceIndex();
    if (index < 0)
        return -1;
    std::array<BYTE, VrDeviceServices::kDevTableSize> record{};
    if (!DeviceServices().GetDevTable(index, record.data(), static_cast<int>(record.size())))
        return -1;
    // Without a tree m_byteStates is empty, so neither this loop nor the redraw does anything.
    for (int entry = 0; entry < m_byteStates.size(); ++entry) {
        const BYTE value = record[static_cast<std::size_t>(kAdditionalStatusOffset + entry)];
        // Bit 0 is the lowest: a value of 5 sets states 0 and 2 and clears the rest.
        for (int bit = 0; bit < DevStatusDescription::kBitsPerByte; ++bit)
            m_byteStates[entry][static_cast<std::size_t>(bit)] = (value >> bit) & 1;
    }
    RedrawTree();
    return 0;
}

void VrInfoView::BuildTree()
{
    m_pStatusTree->DeleteAllItems();
    m_treeBytes.clear();
    m_byteStates.clear();
    // Tested after the clearing, so a missing description leaves an empty tree and not the
    // previous one.
    if (!m_description.IsLoaded())
        return;
    m_treeBytes = m_description.BuildTree(m_wStatusType);
    for (const DevStatusDescription::TreeByte& byte : m_treeBytes) {
        const int item = m_pStatusTree->InsertByte(byte.caption);
        for (const QString& bit : byte.bits)
            m_pStatusTree->InsertBit(item, bit);
        // Only bytes with a status index get a state entry, with all bits starting at 0.
        // RedrawTree uses statusIndex as the position in m_byteStates, so the description must
        // number these bytes from 0 in tree order.
        if (byte.statusIndex >= 0)
            m_byteStates.append(std::array<int, DevStatusDescription::kBitsPerByte>{});
    }
}

void VrInfoView::RedrawTree()
{
    for (int item = 0; item < m_treeBytes.size(); ++item) {
        const DevStatusDescription::TreeByte& byte = m_treeBytes[item];
        for (int bit = 0; bit < byte.bits.size(); ++bit) {
            // A byte without a status index, or with one beyond the stored states, is drawn with
            // all its bits clear.
            const bool set = byte.statusIndex >= 0 && byte.statusIndex < m_byteStates.size()
                && m_byteStates[byte.statusIndex][static_cast<std::size_t>(bit)] == 1;
            m_pStatusTree->SetBitImage(item, bit, set ? StatusTreeControl::BitSet : StatusTreeControl::BitClear);
        }
    }
}
