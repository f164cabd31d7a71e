#include "app/TabFormView.h"

#include "app/AppStrings.h"
#include "app/DeviceTreePane.h"
#include "app/PluginContract.h"
#include "app/PluginFiles.h"
#include "app/PluginTable.h"
#include "base/Edition.h"
#include "base/OEMConfig.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/logger/Logger.h"
#include "device/HartLinkApi.h"
#include "device/VrDevice.h"
#include "device/VrDeviceMgr.h"
#include "fieldlink/HartDevTable.h"
#include "global/VrSetting.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr char kCommonPlugin[] = "common.dll";
constexpr char kNodeTablePlugin[] = "VrNodeTable.dll";
constexpr char kLoopSweepPlugin[] = "VrLoopSweep.dll";
constexpr char kRangeDeskPlugin[] = "VrRangeDesk.dll";

// The page's text member, where the host leaves the path of the file the page is to open.
struct PageTextAccess : CTablePage {
    static QString CTablePage::*Member() { return &PageTextAccess::m_strSpare; }
};

int EditionSwitch(const char* section, const char* key)
{
    return platform::GetPrivateProfileInt(QString::fromLatin1(section), QString::fromLatin1(key), 0,
                                          EditionSettingsFile());
}

// The device record of an address as the link holds it, or the initial record when it has none.
HartDevTable DeviceRecord(int address)
{
    HartDevTable record = HartDevTable::Initial();
    if (address >= 0 && address < VrDevice::DevCount) {
        HartDevTable copy = HartDevTable::Initial();
        if (device::Link().GetDevTable(static_cast<BYTE>(address), copy.data(), int(copy.size())) == 0xF0)
            record = copy;
    }
    return record;
}

} // namespace

const QStringList& VrTabFormView::PreloadList()
{
    static const QStringList list = {
        "VrNodeTable.dll", "VrLoopSweep.dll", "common.dll", "VrPTConfig.dll", "VrTTCalibrateCurrent.dll",
        "VrPTCalibrateTemperture.dll", "VrVN9205CalTemp.dll", "VrPTCalibratePress.dll", "VrPTAdjustSensor.dll",
        "VrPTScanDevice.dll", "VrPTSpecialCommand.dll", "VrPTLiner2017RXu.dll", "VrTTTemperature.dll",
        "VrTTSensor.dll", "VrTTCalibrateCurrent.dll", "VrPTScanDevice.dll", "VrTTSpecialCommand.dll",
        "VrRangeDesk.dll", "VrTTCalibrateCurrent.dll", "VrPTScanDevice.dll", "Regbridge.dll", "VRLevelOps.dll",
    };
    return list;
}

QString VrTabFormView::PluginFileForType(WORD typeCode)
{
    switch (typeCode) {
    case 1: return QStringLiteral("VrTemp9Q.dll");
    case 57523: return QStringLiteral("VrTemp9Qvr.dll");
    case 57551: return QStringLiteral("VrPT2CalibrateTemperture.dll");
    case 57736: return QStringLiteral("Regbridge.dll");
    case 58081: return QStringLiteral("VrRX4471.dll");
    case 58082: return QStringLiteral("VrRX4481.dll");
    case 58296: return QStringLiteral("VrVN9205CalTemp.dll");
    case 65281: return QStringLiteral("VrMeshNet.dll");
    default: return {};
    }
}

bool VrTabFormView::HasPluginForType(WORD typeCode)
{
    const QString fileName = PluginFileForType(typeCode);
    return !fileName.isEmpty() && !PluginModulePath(VrSetting().GetModuleFullPath(), fileName).isEmpty();
}

VrTabFormView::VrTabFormView(QWidget* parent) : QWidget(parent), Window(this)
{
    // The tab control stays a direct child of the form (it passes commands on to its parent) and
    // keeps the room the scroll bars leave; the page inside it moves as the bars scroll.
    m_pTable = new CTableControl(this);
    platform::SetControlId(m_pTable, 1000);
    m_pTable->installEventFilter(this);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {m_hBar, m_vBar}) {
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] { PlaceContent(); });
    }
    SetScrollSizes(QSize(kScrollWidth, kScrollHeight));
    CreateHandle();
}

VrTabFormView::~VrTabFormView()
{
    // The pages' code lives in the modules: every page goes before any module is closed.
    CleanPages();
    m_pageList.clear();
    m_fileList.clear();
    DestroyWindow();
    m_libraries.clear();
}

CTablePage* VrTabFormView::GetActivePage() const
{
    return m_pTable->GetActivePage();
}

void VrTabFormView::CleanPages()
{
    m_pTable->CleanPage();
}

void VrTabFormView::LocalizePages()
{
    for (int i = 0; i < m_pTable->GetPageCount(); ++i) {
        if (CTablePage* page = m_pTable->GetPage(i))
            page->SendMessage(CTablePage::MsgPageLocalize, 0, 0);
    }
    m_pTable->Localize();
}

void VrTabFormView::OnInitialUpdate()
{
    CLog& log = ModuleLog();
    log.Write(3, "VrTabFormView::OnInitialUpdate is Start !!!");
    PreLoadAllLibDll();
    log.Write(3, "VrTabFormView::OnInitialUpdate PreLoadAllLibDll is End !!!");
    ShowDefaultPages();
    log.Write(3, "VrTabFormView::OnInitialUpdate is End !!!");
}

bool VrTabFormView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrTabFormView> table[] = {
        {MsgResetScrollSizes, &VrTabFormView::OnResetScrollSizes},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || Window::OnMessage(message, wParam, lParam, result);
}

LRESULT VrTabFormView::OnResetScrollSizes(WPARAM, LPARAM)
{
    SetScrollSizes(QSize(kScrollWidth, kScrollHeight));
    return 0;
}

void VrTabFormView::SetScrollSizes(QSize total)
{
    m_scrollSizes = total;
    m_hBar->setSingleStep(std::max(1, total.width() / 100));
    m_vBar->setSingleStep(std::max(1, total.height() / 100));
    UpdateScrollLayout();
}

QSize VrTabFormView::ContentNeed() const
{
    const CTablePage* page = GetActivePage();
    if (!page)
        return QSize(0, 0);
    // A page with a layout knows its minimum; a page placed by coordinates needs its controls' extent.
    QSize need;
    if (page->layout()) {
        need = page->minimumSizeHint().expandedTo(page->minimumSize());
    } else {
        const QRect extent = page->childrenRect();
        need = QSize(extent.right() + 1, extent.bottom() + 1);
    }
    need = need.expandedTo(QSize(0, 0));
    // The tab strip and the frame around the page area come on top.
    need += m_pTable->size() - m_pTable->DisplayArea().size();
    return need.boundedTo(m_scrollSizes);
}

void VrTabFormView::UpdateScrollLayout()
{
    if (m_bLayingOut)
        return;
    m_bLayingOut = true;
    const QSize need = ContentNeed();
    // A bar along one side takes room from the other direction, which may call for the other bar.
    QSize view = size();
    bool horizontal = false;
    bool vertical = false;
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = need.width() > view.width();
        vertical = need.height() > view.height();
        view = size() - QSize(vertical ? m_vBar->sizeHint().width() : 0,
                              horizontal ? m_hBar->sizeHint().height() : 0);
    }
    view = view.expandedTo(QSize(0, 0));
    const QSize content = need.expandedTo(view);
    m_hBar->setRange(0, content.width() - view.width());
    m_hBar->setPageStep(std::max(1, view.width()));
    m_vBar->setRange(0, content.height() - view.height());
    m_vBar->setPageStep(std::max(1, view.height()));
    m_hBar->setGeometry(0, view.height(), view.width(), height() - view.height());
    m_vBar->setGeometry(view.width(), 0, width() - view.width(), view.height());
    m_hBar->setVisible(horizontal);
    m_vBar->setVisible(vertical);
    // The tab control keeps the pane's room with its tab strip in place; the page inside it is as
    // large as it needs and scrolls under the strip.
    m_pTable->setGeometry(QRect(QPoint(0, 0), view));
    m_pageNeed = need - (m_pTable->size() - m_pTable->DisplayArea().size());
    PlaceContent();
    m_bLayingOut = false;
}

void VrTabFormView::PlaceContent()
{
    m_pTable->SetPageScroll(QPoint(m_hBar->value(), m_vBar->value()), m_pageNeed);
    m_hBar->raise();
    m_vBar->raise();
}

void VrTabFormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateScrollLayout();
}

bool VrTabFormView::eventFilter(QObject* watched, QEvent* event)
{
    // Pages join the tab control as its children; the one shown decides what room is needed.
    if (watched == m_pTable && event->type() == QEvent::ChildAdded) {
        if (auto* page = dynamic_cast<CTablePage*>(static_cast<QChildEvent*>(event)->child()))
            page->installEventFilter(this);
    } else if (watched != m_pTable && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)) {
        if (watched == GetActivePage())
            QMetaObject::invokeMethod(this, [this] { UpdateScrollLayout(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void VrTabFormView::wheelEvent(QWheelEvent* event)
{
    // One line first, in the direction of the turn, then the usual scrolling of a form.
    const int delta = event->angleDelta().y();
    if (delta < 0)
        m_vBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (delta > 0)
        m_vBar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QApplication::sendEvent(m_vBar, event);
    event->accept();
}

std::unique_ptr<PluginModule> VrTabFormView::OpenModule(const QString& folder, const QString& fileName)
{
    const QString path = PluginModulePath(folder, fileName);
    if (path.isEmpty())
        return nullptr;
    auto module = std::make_unique<PluginModule>();
    if (!module->Open(path))
        return nullptr;
    return module;
}

PluginModule* VrTabFormView::CachedModule(const QString& folder, const QString& fileName)
{
    const auto it = m_libraries.find(fileName);
    if (it != m_libraries.end())
        return it->second.get();
    std::unique_ptr<PluginModule> module = OpenModule(folder, fileName);
    if (!module)
        return nullptr;
    PluginModule* raw = module.get();
    m_libraries.emplace(fileName, std::move(module));
    return raw;
}

void VrTabFormView::PreLoadAllLibDll()
{
    const QString folder = VrSetting().GetModuleFullPath();
    for (const QString& name : PreloadList())
        PreLoadLib(folder, name);
}

void VrTabFormView::PreLoadLib(const QString& folder, const QString& fileName)
{
    if (m_libraries.count(fileName))
        return;
    if (!CachedModule(folder, fileName))
        ModuleLog().Write(3, "VrTalvikApp::PreLoadLib is Fail %s !!!", fileName.toUtf8().constData());
}

int VrTabFormView::LoadPlugin(const QString& folder, const QString& fileName)
{
    PluginModule* module = CachedModule(folder, fileName);
    if (!module)
        return 1;
    const auto getDlgArray = reinterpret_cast<GetDlgArrayFn>(module->Resolve(kGetDlgArrayName));
    if (!getDlgArray)
        return 0;
    CPageArray* pages = getDlgArray(this);
    if (!pages)
        return 0;
    const int count = pages->GetSize();
    for (int i = 0; i < count; ++i) {
        CTablePage* page = pages->GetAt(i);
        if (!page)
            continue;
        m_pageList.push_back(page);
        // The page id is the page's place in its own plug-in, so every plug-in starts at 0.
        m_pTable->AddPage(page->windowTitle(), i, page);
    }
    delete pages;
    return 0;
}

int VrTabFormView::LoadCommonPlugin(const QString& folder)
{
    return LoadPlugin(folder, QString::fromLatin1(kCommonPlugin));
}

QString VrTabFormView::StartPageChange()
{
    m_pTable->CleanPage();
    // A page stopped half way through a job never hides the progress it showed. Posted, so it
    // comes after whatever the stopped workers posted before they were joined.
    platform::PostMessage(platform::GetMainWindow(), CTablePage::MsgSetProgress, 0, 0);
    m_pageList.clear();
    m_fileList.clear();
    return VrSetting().GetModuleFullPath();
}

void VrTabFormView::ReloadPages(WORD typeCode, WORD manufacturerId)
{
    const QString folder = StartPageChange();
    const HartDevTable record = DeviceRecord(VrDevice::GetCurrentDeviceIndex());
    // A HART 7 device of a maker without configurations of its own gets the generic pages.
    if (!VrDeviceMgr::InvalidVendorID(manufacturerId) && record.u8(DevTableOffset::UniversalRevision) > 6)
        typeCode = 0;

    LoadCommonPlugin(folder);

    QString configName;
    if (!VrDeviceMgr::GetDevInfoByDevCode(typeCode, configName)) {
        QString maker;
        QString type;
        const QString makerKey = QStringLiteral("%1").arg(manufacturerId, 4, 16, QLatin1Char('0')).toUpper();
        const QString typeKey = QStringLiteral("%1").arg(typeCode, 4, 16, QLatin1Char('0')).toUpper();
        configName = GetDevDiscripStrInfoCString(makerKey, typeKey, maker, type) ? QStringLiteral("J904")
                                                                                 : QStringLiteral("meterDF.ini");
    }
    if (!configName.isEmpty())
        BuildPluginList(configName);
    LoadPluginList(folder);
}

void VrTabFormView::LoadPluginList(const QString& folder)
{
    const QStringList files = m_fileList;
    for (const QString& name : files) {
        if (LoadPlugin(folder, name) == 1 && (name == "VrPTConfig.dll" || name == "VrTTTemperature.dll"))
            LoadPlugin(folder, QString::fromLatin1(kRangeDeskPlugin));
    }
}

void VrTabFormView::BuildPluginList(const QString& configName)
{
    m_fileList.clear();
    int address = VrDevice::GetCurrentDeviceIndex();
    WORD typeCode = VrDevice::GetCurDeviceType();
    m_byPollAddress = static_cast<BYTE>(address);
    m_wTypeCode = typeCode;
    if (m_byPollAddress == 0xFF || typeCode == 0) {
        if (!m_pTreePane || !m_pTreePane->CurrentCell(address, typeCode))
            return;
    }
    const HartDevTable record = DeviceRecord(address);

    PluginTableInput in;
    in.configName = configName;
    in.typeCode = typeCode;
    in.deviceRevision = record.u8(DevTableOffset::DeviceRevision);
    in.softwareRevision = record.u8(DevTableOffset::SoftwareRevision);
    in.productType = record.u8(DevTableOffset::ProductType);
    in.russianEdition = IsRussianEdition();
    in.russianUserEdition = IsRussianUserEdition();
    in.productionEdition = EditionSwitch("Pelvar", "Production");
    in.russianProductType = EditionSwitch("RussianProduct", "type");
    m_fileList = BuildPluginFileList(in);
}

void VrTabFormView::ShowDefaultPages()
{
    const QString folder = StartPageChange();
    LoadPlugin(folder, QString::fromLatin1(kNodeTablePlugin));
    LoadPlugin(folder, QString::fromLatin1(kLoopSweepPlugin));
}

void VrTabFormView::OpenPluginByType(WORD typeCode, const QString& filePath)
{
    const QString fileName = PluginFileForType(typeCode);
    if (!fileName.isEmpty())
        OpenPluginFile(fileName, filePath);
}

void VrTabFormView::OpenPluginFile(const QString& fileName, const QString& filePath)
{
    // A page that is not in the program folder leaves the pages shown as they are: clearing them
    // first left the user an empty host with nothing to say why.
    if (!CachedModule(VrSetting().GetModuleFullPath(), fileName)) {
        platform::MessageBox(GetSafeHwnd(), MainText(AppText::PageNotBuilt).replace(QLatin1String("%s"), fileName),
                             MainText(AppText::Title), MB_OK | MB_ICONWARNING);
        return;
    }
    const QString folder = StartPageChange();
    if (LoadPlugin(folder, fileName) == 1)
        return;
    if (CTablePage* page = GetActivePage()) {
        page->*PageTextAccess::Member() = filePath;
        page->SendMessage(CTablePage::MsgPageOpenFile, 0, 0);
    }
}
