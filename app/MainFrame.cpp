/*
 * Builds the main window around three columns (device tree, page host, info pane) and routes the
 * program's commands. Each menu, tool bar and accelerator action sends WM_COMMAND to the frame
 * itself, where OnCommandTable checks the same enable rule that greys the action and then acts
 * through the tree pane, the active page or a dialog. Create must finish before commands arrive,
 * because the handlers use the panes and actions it makes. The columns are recomputed from the
 * splitters and the mini-warning flag. Shutdown is the one teardown path, shared by closing and
 * destruction.
 */
#include "app/MainFrame.h"

#include "app/AboutDlg.h"
#include "app/BatchDialogs.h"
#include "app/AppMessages.h"
#include "app/AppStrings.h"
#include "app/CmdShowFeed.h"
#include "app/DeviceServices.h"
#include "app/DlgSelect.h"
#include "app/DlgCmdShow.h"
#include "app/LanguageSettingDlg.h"
#include "app/LeftView.h"
#include "app/TabFormView.h"
#include "app/ThreadCmdShow.h"
#include "base/Edition.h"
#include "base/StatusProgress.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "fieldlink/HartComm.h"
#include "global/VrSetting.h"
#include "platform/MessageTable.h"
#include "platform/StatusBar.h"
#include "toolset/VrDlgAirLimit.h"
#include "toolset/VrDlgLog.h"
#include "toolset/VrDlgSCom.h"
#include "toolset/VrSendCmdDlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <atomic>

namespace {

// Draws the icon instead of loading one. The id picks only the background colour: 209 gives red,
// 212 orange and any other id, such as 128, blue.
QIcon FrameIcon(int iconId)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor colour = iconId == 209 ? QColor(170, 40, 40) : iconId == 212 ? QColor(230, 120, 20)
                                                                             : QColor(30, 90, 170);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(1, 1, 30, 30, 6, 6);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("T"));
    return QIcon(pixmap);
}

} // namespace

// Pure arithmetic on the given widths, with no access to the splitters. The host never falls below
// kMinColumnWidth, so in a narrow frame the columns can add up to more than the frame has.
VrMainFrame::ColumnWidths VrMainFrame::ComputeColumnWidths(int frameWidth, int treeWidth, bool miniWarning)
{
    // Clamped at zero because a frame narrower than the tree and info pane together would give a
    // negative width.
    const int w = std::max(0, frameWidth - treeWidth - kInfoPaneWidth);
    // Mini-warning mode folds the info pane away and hands its room to the host. With a frame of
    // 1000 and a tree of 200, the host gets 800 as long as neither the info width nor the minimum
    // exceeds 800.
    if (miniWarning)
        return {std::max(kMinColumnWidth, w + kInfoPaneWidth), 0};
    return {std::max(kMinColumnWidth, w), kInfoPaneWidth};
}

// The Russian edition is tested first, so it wins if both edition checks hold. The result is also
// kept in m_nIconId by Create.
int VrMainFrame::ChooseFrameIcon()
{
    if (IsRussianEdition())
        return 209;
    if (IsIndiaEdition())
        return 212;
    return 128;
}

// Only the lock, the empty current device and the frame monitor are set up here. The window's
// contents come from Create, which can report failure.
VrMainFrame::VrMainFrame(QWidget* parent) : QMainWindow(parent), Window(this)
{
    VrLock::SetUpLock();
    DeviceServices().ClearCurrentDevice();
    // Registered before the link sends its first frame: it reports every frame from then on.
    SetHartFrameMonitor(&CmdShowCallback);
}

// Undoes the constructor in reverse, after Shutdown has stopped the scan and closed the port. The
// lock goes last, once the window is gone. When the window was closed first, the Shutdown call
// here returns at once.
VrMainFrame::~VrMainFrame()
{
    Shutdown();
    SetHartFrameMonitor(nullptr);
    // Cleared only if this frame is still the registered main window, so another window registered
    // since then keeps its place.
    if (platform::GetMainWindow() == GetSafeHwnd())
        platform::SetMainWindow(0);
    DestroyWindow();
    VrLock::CleanUpLock();
}

// Returns false at the first part that fails and leaves the cleanup to the destructor. The menus
// must come first, because the tool bar reuses their actions. Localize needs both the menus and
// the panes.
bool VrMainFrame::Create()
{
    CreateHandle();
    m_nIconId = ChooseFrameIcon();
    setWindowIcon(FrameIcon(m_nIconId));
    if (!CreateMenus() || !CreateToolBar() || !CreateStatusBar())
        return false;
    if (!CreateClient())
        return false;
    // Registered before the start-up steps below, so that whatever they trigger can already find
    // the main window.
    platform::SetMainWindow(GetSafeHwnd());
    Localize();
    // Start-up order: the tree opens the link, the pane registers, the host shows its pages.
    m_pTreePane->OnInitialUpdate();
    m_pInfoView->OnInitialUpdate();
    m_pTabView->OnInitialUpdate();
    // Done last because the enable rules ask the tree pane, and the check marks read the state of
    // the finished bars.
    UpdateCommandUI();
    return true;
}

// Creates the single action for a command id and files it in m_actions. A second call with the
// same id would replace the entry, leaving the first action outside UpdateCommandUI. The frame is
// the parent of the action, so taking it out of a menu does not delete it.
QAction* VrMainFrame::AddCommand(QMenu* menu, UINT id, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] {
        // Going through WM_COMMAND gives actions the same road as a command message sent from
        // elsewhere. The high word is 0, the only notification code OnCommandTable accepts.
        SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    if (menu)
        menu->addAction(action);
    else
        addAction(action); // accelerator only
    m_actions[id] = action;
    return action;
}

// Returns null for an id that AddCommand never saw. The tool bar and UpdateCommandUI use the
// result without a test, so the ids they ask for must be created in CreateMenus.
QAction* VrMainFrame::CommandAction(UINT id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// The order of menus and items is a contract with Localize, which finds the texts by position and
// counts separators. In the File menu, Exit is position 3, after Open, Wireless Network and the
// separator. Inserting or moving an item means changing the positions there too. The English texts
// here are what stands until Localize runs.
bool VrMainFrame::CreateMenus()
{
    QMenuBar* bar = menuBar();
    auto menu = [&] {
        QMenu* m = bar->addMenu(QString());
        // States are refreshed just before a menu drops down, because some of them depend on
        // conditions that change without a command, such as whether the tree can scan.
        connect(m, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
        m_menus.push_back(m);
        return m;
    };
    QMenu* file = menu();
    AddCommand(file, AppCmd::FileOpen, QStringLiteral("Open"));
    // The wireless network page alone, which has no other way in: an item of its own beside Open,
    // which opens the other stand-alone pages.
    AddCommand(file, AppCmd::WirelessPage, QStringLiteral("Wireless Network"));
    file->addSeparator();
    AddCommand(file, AppCmd::AppExit, QStringLiteral("Exit"));

    QMenu* view = menu();
    AddCommand(view, AppCmd::Reload, QStringLiteral("Reload"));
    AddCommand(view, AppCmd::Stop, QStringLiteral("Stop"));
    view->addSeparator();
    AddCommand(view, AppCmd::MiniWarning, QStringLiteral("Mini-Warnning"))->setCheckable(true);
    AddCommand(view, AppCmd::SendCommand, QStringLiteral("Send Command"));
    AddCommand(view, AppCmd::ShowCommand, QStringLiteral("Show Command"));

    QMenu* device = menu();
    AddCommand(device, AppCmd::Searching, QStringLiteral("Searching"));
    AddCommand(device, AppCmd::StopSearching, QStringLiteral("Stop Searching"));
    AddCommand(device, AppCmd::OnlineOnly, QStringLiteral("Display online only"))->setCheckable(true);
    device->addSeparator();
    AddCommand(device, AppCmd::BatchConfig, QStringLiteral("Batch Config"));
    AddCommand(device, AppCmd::GenerateConfig, QStringLiteral("Generate Config"));

    QMenu* window = menu();
    AddCommand(window, AppCmd::ViewToolBar, QStringLiteral("Tool bar"))->setCheckable(true);
    AddCommand(window, AppCmd::ViewStatusBar, QStringLiteral("Status bar"))->setCheckable(true);

    QMenu* setting = menu();
    AddCommand(setting, AppCmd::Language, QStringLiteral("Language"));
    setting->addSeparator();
    AddCommand(setting, AppCmd::SerialPort, QStringLiteral("Serial Port"));
    AddCommand(setting, AppCmd::AirStable, QStringLiteral("Air Stable"));
    AddCommand(setting, AppCmd::AutoSave, QStringLiteral("Auto Save"));

    QMenu* help = menu();
    AddCommand(help, AppCmd::AppAbout, QStringLiteral("About Talvik"));

    // The accelerator table. F5 and Esc appear in the Reload and Stop texts but are not bound.
    const struct {
        UINT id;
        QList<QKeySequence> keys;
    } accelerators[] = {
        {AppCmd::FileNew, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {AppCmd::FileOpenStd, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {AppCmd::FileSave, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {AppCmd::EditUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {AppCmd::EditCut, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {AppCmd::EditCopy, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {AppCmd::EditPaste, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {AppCmd::NextPane, {QKeySequence(Qt::Key_F6)}},
        {AppCmd::PrevPane, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
    };
    // These actions belong to no menu; adding them to the frame is what makes their shortcuts
    // work. Qt does not fire the shortcut of a disabled action, so the ids IsCommandEnabled
    // refuses, such as FileSave and EditCopy, do nothing here.
    for (const auto& accel : accelerators) {
        QAction* action = AddCommand(nullptr, accel.id, QString());
        action->setShortcuts(accel.keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return true;
}

// The buttons are the menu actions themselves, so enabling, text and icon stay common to both. An
// icon set here therefore also belongs to the menu item.
bool VrMainFrame::CreateToolBar()
{
    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("toolbar128"));
    platform::SetControlId(m_wndToolBar, static_cast<int>(kToolBarId));
    m_wndToolBar->setIconSize(QSize(32, 31));
    m_wndToolBar->setMovable(true); // the gripper
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    QStyle* st = style();
    CommandAction(AppCmd::Searching)->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));
    CommandAction(AppCmd::StopSearching)->setIcon(st->standardIcon(QStyle::SP_BrowserStop));
    CommandAction(AppCmd::Reload)->setIcon(st->standardIcon(QStyle::SP_BrowserReload));
    CommandAction(AppCmd::Stop)->setIcon(st->standardIcon(QStyle::SP_MediaStop));
    m_wndToolBar->addAction(CommandAction(AppCmd::Searching));
    m_wndToolBar->addAction(CommandAction(AppCmd::StopSearching));
    m_wndToolBar->addSeparator();
    m_wndToolBar->addAction(CommandAction(AppCmd::Reload));
    m_wndToolBar->addAction(CommandAction(AppCmd::Stop));
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    return true;
}

bool VrMainFrame::CreateStatusBar()
{
    m_wndStatusBar = new platform::StatusBar(this);
    platform::SetControlId(m_wndStatusBar, static_cast<int>(kStatusBarId));
    // The position in this array is the pane index used below: 0 is the message text that
    // SetStatusText writes, 1 holds the progress bar and 2 to 4 are the key-state panes.
    static constexpr UINT indicators[] = {0, kProgressPaneId, 59137, 59138, 59139};
    if (!m_wndStatusBar->SetIndicators(indicators, 5))
        return false;
    const QFontMetrics metrics(m_wndStatusBar->font());
    // The text is only measured, to reserve room for the progress bar that lies over this pane.
    m_wndStatusBar->SetPaneWidth(1, metrics.horizontalAdvance(MainText(AppText::ProgressPane)));
    // The key-state panes keep their room; the keyboard's lock states are not shown here.
    m_wndStatusBar->SetPaneWidth(2, metrics.horizontalAdvance(QStringLiteral("CAP")) + 8);
    m_wndStatusBar->SetPaneWidth(3, metrics.horizontalAdvance(QStringLiteral("NUM")) + 8);
    m_wndStatusBar->SetPaneWidth(4, metrics.horizontalAdvance(QStringLiteral("SCRL")) + 8);
    setStatusBar(m_wndStatusBar);

    m_wndProgress = new CStatusProgress;
    if (!m_wndProgress->Create(m_wndStatusBar, kProgressPaneId, WS_VISIBLE)) {
        // The pointer is reset because the progress handlers and RecalcColumns take null to mean
        // that there is no bar.
        delete m_wndProgress;
        m_wndProgress = nullptr;
        return false;
    }
    m_wndProgress->setTextVisible(false); // smooth, as the pages expect
    m_wndProgress->SetRange(0, 100);
    m_wndProgress->SetPos(0);
    m_wndProgress->hide();
    return true;
}

VrDeviceTreePane* VrMainFrame::CreateTreePane(QWidget* parent)
{
    return new VrLeftView(parent);
}

// Nests two splitters: the outer one holds the tree and the inner one, which holds the page host
// and the info pane. The tree and the host are then introduced to each other, which has to happen
// before Create runs their OnInitialUpdate.
bool VrMainFrame::CreateClient()
{
    m_wndSplitter = new QSplitter(Qt::Horizontal, this);
    platform::SetControlId(m_wndSplitter, 0xE900);
    m_wndSplitter->setChildrenCollapsible(false);
    m_pTreePane = CreateTreePane(m_wndSplitter);
    if (!m_pTreePane || !m_pTreePane->Widget())
        return false;
    m_wndSplitter->addWidget(m_pTreePane->Widget());

    m_wndSplitter2 = new QSplitter(Qt::Horizontal, m_wndSplitter);
    m_wndSplitter->addWidget(m_wndSplitter2);
    m_pTabView = new VrTabFormView(m_wndSplitter2);
    m_pInfoView = new VrInfoView(m_wndSplitter2, this);
    m_wndSplitter2->addWidget(m_pTabView);
    m_wndSplitter2->addWidget(m_pInfoView);
    m_pTreePane->AttachPageHost(m_pTabView);
    m_pTabView->SetTreePane(m_pTreePane);
    // The indexes refer to widgets already added, so these calls must follow addWidget. The host
    // may not be dragged shut, while the info pane must be collapsible, since mini-warning mode
    // sets it to width 0.
    m_wndSplitter2->setCollapsible(0, false);
    m_wndSplitter2->setCollapsible(1, true);
    m_pTabView->setMinimumWidth(kMinColumnWidth);
    m_wndSplitter->setStretchFactor(0, 0);
    // Extra width goes to the inner splitter and, inside it, to the host; the tree and the info
    // pane keep their widths when the frame grows.
    m_wndSplitter->setStretchFactor(1, 1);
    m_wndSplitter2->setStretchFactor(0, 1);
    m_wndSplitter2->setStretchFactor(1, 0);
    m_wndSplitter->setSizes({kTreeWidth, std::max(kMinColumnWidth, width() - kTreeWidth)});
    setCentralWidget(m_wndSplitter);
    // Resize events can arrive before the splitters exist. Until this flag is set, RecalcColumns
    // ignores them; it must therefore be set before the call below.
    m_bSplitterReady = 1;
    RecalcColumns();
    return true;
}

// Called on resize, on a size message and when the status bar is shown or hidden. It reads the
// tree's present width instead of setting it, so a width the user dragged is kept.
void VrMainFrame::RecalcColumns()
{
    if (!m_bSplitterReady)
        return;
    const QList<int> outer = m_wndSplitter->sizes();
    const int treeWidth = outer.isEmpty() ? kTreeWidth : outer.front();
    const ColumnWidths widths = ComputeColumnWidths(width(), treeWidth, m_bMiniWarning != 0);
    // The pane gets its exact width; the host takes what the splitter really has left.
    const int inner = m_wndSplitter2->width();
    const int handle = widths.info > 0 ? m_wndSplitter2->handleWidth() : 0;
    // Before the first layout the inner splitter may have no width, and the computed host width is
    // used instead. Afterwards, an inner width of 900 with an info width of 200 and a handle of 5
    // gives the host 695, provided that is above the minimum.
    const int host = inner > 0 ? std::max(kMinColumnWidth, inner - widths.info - handle) : widths.host;
    m_wndSplitter2->setSizes({host, widths.info});
    // The progress bar is placed over its status bar pane and does not follow it by itself.
    if (m_wndProgress)
        m_wndProgress->Reposition();
}

void VrMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    RecalcColumns();
}

// Puts the current language's texts on the frame, then passes the change on to the info pane, the
// command monitor if it is open, and the pages. It runs at start-up and again after each language
// change, so every step must bear repetition.
void VrMainFrame::Localize()
{
    setWindowTitle(MainText(AppText::Title));
    static constexpr int topTexts[] = {AppText::MenuFile, AppText::MenuView, AppText::MenuDevice,
                                       AppText::MenuWindow, AppText::MenuSetting, AppText::MenuHelp};
    for (std::size_t i = 0; i < m_menus.size() && i < std::size(topTexts); ++i)
        m_menus[i]->setTitle(MainText(topTexts[i]));

    // The position counts separators. A position past the end is ignored, but the menu index is
    // not checked here, which is why the size test below must precede the first call.
    auto setText = [this](int menu, int position, int textId) {
        const QList<QAction*> actions = m_menus[static_cast<std::size_t>(menu)]->actions();
        if (position < actions.size())
            actions[position]->setText(MainText(textId));
    };
    if (m_menus.size() < 6)
        return;
    setText(0, 0, AppText::FileOpen);
    setText(0, 1, AppText::FileWireless);
    setText(0, 3, AppText::FileExit);
    setText(1, 0, AppText::ViewReload);
    setText(1, 1, AppText::ViewStop);
    setText(1, 3, AppText::ViewMiniWarning);
    setText(1, 4, AppText::ViewSendCommand);
    setText(1, 5, AppText::ViewShowCommand);
    setText(2, 0, AppText::DeviceSearching);
    setText(2, 1, AppText::DeviceStopSearching);
    setText(2, 2, AppText::DeviceOnlineOnly);
    if (VrSetting().GetBatchCfgFlag()) {
        // No built-in English text: the menu's own names stand when the language file has none.
        const QString batch = MainText(AppText::DeviceBatchConfig);
        const QString generate = MainText(AppText::DeviceGenerateConfig);
        const QList<QAction*> device = m_menus[2]->actions();
        // An earlier pass may have removed the two batch items; the menu then has only four
        // entries and there is nothing to rename.
        if (device.size() > 5) {
            device[4]->setText(batch.isEmpty() ? QStringLiteral("Batch Config") : batch);
            device[5]->setText(generate.isEmpty() ? QStringLiteral("Generate Config") : generate);
        }
    } else {
        QList<QAction*> device = m_menus[2]->actions();
        // The positions refer to the list copied above, so the first removal does not shift the
        // second. On a repeated pass the list is shorter and both positions are skipped.
        for (int position : {5, 4}) {
            if (position < device.size())
                m_menus[2]->removeAction(device[position]);
        }
    }
    setText(3, 0, AppText::WindowToolBar);
    setText(3, 1, AppText::WindowStatusBar);
    setText(4, 0, AppText::SettingLanguage);
    setText(4, 2, AppText::SettingSerialPort);
    setText(4, 3, AppText::SettingAirStable);
    setText(4, 4, AppText::SettingAutoSave);
    setText(5, 0, AppText::HelpAbout);
    // Tool tips follow the menu texts without their accelerator hints.
    for (UINT id : {AppCmd::Searching, AppCmd::StopSearching, AppCmd::Reload, AppCmd::Stop}) {
        QAction* action = CommandAction(id);
        // Keeps what stands before the tab and drops the mnemonic mark: "&Reload", a tab and "F5"
        // become "Reload".
        action->setToolTip(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    }

    if (m_pInfoView)
        m_pInfoView->Localize();
    if (m_pCmdShowThread && m_pCmdShowThread->Dialog())
        m_pCmdShowThread->Dialog()->Localize();
    if (m_pTabView)
        m_pTabView->LocalizePages();
}

// The single enable rule, used both to grey actions and to refuse commands. A new command needs a
// case here as well as in OnCommandTable, because unknown ids count as disabled.
bool VrMainFrame::IsCommandEnabled(UINT id) const
{
    switch (id) {
    case AppCmd::AppExit:
    case AppCmd::AppAbout:
    case AppCmd::Language:
    case AppCmd::MiniWarning:
    case AppCmd::ViewToolBar:
    case AppCmd::ViewStatusBar:
    case AppCmd::Reload:
    case AppCmd::Stop:
    case AppCmd::FileNew:
    case AppCmd::FileOpen:
    case AppCmd::FileOpenStd:
    case AppCmd::NextPane:
    case AppCmd::PrevPane:
    case AppCmd::ShowCommand:
    case AppCmd::SendCommand:
    case AppCmd::SerialPort:
    case AppCmd::AirStable:
    case AppCmd::AutoSave:
        return true;
    case AppCmd::BatchConfig:
    case AppCmd::GenerateConfig:
        return VrSetting().GetBatchCfgFlag() != 0;
    case AppCmd::Searching:
    case AppCmd::StopSearching:
    case AppCmd::OnlineOnly:
        // A tree pane that cannot scan disables all three. Since OnCommandTable asks first, their
        // handlers can use m_pTreePane without a null test.
        return m_pTreePane && m_pTreePane->CanScan();
    case AppCmd::WirelessPage:
        // On once the wireless plug-in is installed beside the program.
        return VrTabFormView::HasPluginForType(kWirelessTypeCode);
    default:
        // The document commands and the edit commands have no handler in the program yet.
        return false;
    }
}

// Copies the real state into the actions. Clicking a checkable action flips its mark by itself, so
// the marks are set again from the state they stand for.
void VrMainFrame::UpdateCommandUI()
{
    for (const auto& [id, action] : m_actions)
        action->setEnabled(IsCommandEnabled(id));
    CommandAction(AppCmd::MiniWarning)->setChecked(m_bMiniWarning == 1);
    CommandAction(AppCmd::OnlineOnly)->setChecked(m_pTreePane && m_pTreePane->IsOnlineOnly());
    // isHidden reports that the bar itself was hidden, whereas isVisible would also be false while
    // the frame is not yet on screen, as during Create.
    CommandAction(AppCmd::ViewToolBar)->setChecked(m_wndToolBar && !m_wndToolBar->isHidden());
    CommandAction(AppCmd::ViewStatusBar)->setChecked(m_wndStatusBar && !m_wndStatusBar->isHidden());
}

// Returns false for notification codes other than 0 and for disabled or unknown commands, leaving
// them unhandled. A handled command ends with a refresh of the enable states and check marks.
bool VrMainFrame::OnCommandTable(UINT id, int code)
{
    if (code != 0 || !IsCommandEnabled(id))
        return false;
    switch (id) {
    case AppCmd::AppExit:
        // Leads to closeEvent and so to Shutdown, the same way as the window's own close button.
        close();
        break;
    case AppCmd::Reload:
        SendToActivePage(CTablePage::MsgPageRefresh);
        break;
    case AppCmd::Stop:
        SendToActivePage(CTablePage::MsgPageStop);
        break;
    case AppCmd::MiniWarning:
        m_bMiniWarning = !m_bMiniWarning;
        // Sends the frame its own size message, which ends in RecalcColumns and applies the new
        // mode without the window really changing size.
        SendMessage(AppMsg::Size, AppMsg::SizeRestored, 0);
        break;
    case AppCmd::Searching:
        m_pTreePane->SearchDevices();
        break;
    case AppCmd::StopSearching:
        OnStopSearching();
        break;
    case AppCmd::OnlineOnly:
        m_pTreePane->ToggleOnlineOnly();
        break;
    case AppCmd::ViewToolBar:
        m_wndToolBar->setVisible(m_wndToolBar->isHidden());
        break;
    case AppCmd::ViewStatusBar:
        m_wndStatusBar->setVisible(m_wndStatusBar->isHidden());
        RecalcColumns();
        break;
    case AppCmd::Language:
        OnLanguage();
        break;
    case AppCmd::AppAbout:
        OnAbout();
        break;
    case AppCmd::BatchConfig:
        RunBatchConfig(this);
        break;
    case AppCmd::GenerateConfig:
        RunGenerateConfig(this);
        break;
    case AppCmd::FileOpen:
    case AppCmd::FileOpenStd: {
        // Ctrl+O opens the same way as File > Open.
        CDlgSelect dlg(this);
        // A type code of 0 means there is no page to open, even if the dialog was confirmed.
        if (dlg.DoModal() == IDOK && dlg.TypeCode() != 0 && m_pTabView)
            m_pTabView->OpenPluginByType(dlg.TypeCode(), QString());
        break;
    }
    case AppCmd::WirelessPage:
        if (m_pTabView)
            m_pTabView->OpenPluginByType(kWirelessTypeCode, QString());
        break;
    case AppCmd::SendCommand: {
        VrSendCmdDlg dlg;
        dlg.DoModal();
        break;
    }
    case AppCmd::SerialPort: {
        VrDlgSCom dlg(this);
        // The port is reopened only after OK; a cancelled dialog leaves the running link alone.
        if (dlg.DoModal() == IDOK)
            ReopenPort();
        break;
    }
    case AppCmd::AirStable: {
        VrDlgAirLimit dlg(this);
        dlg.DoModal();
        break;
    }
    case AppCmd::AutoSave: {
        VrDlgLog dlg(this);
        dlg.DoModal();
        break;
    }
    case AppCmd::ShowCommand:
        ShowCommandMonitor(m_pCmdShowThread, GetSafeHwnd());
        break;
    case AppCmd::FileNew:
        // The document holds nothing: a new document is the same empty one.
        break;
    case AppCmd::NextPane:
        MovePaneFocus(1);
        break;
    case AppCmd::PrevPane:
        MovePaneFocus(-1);
        break;
    default:
        return false;
    }
    UpdateCommandUI();
    return true;
}

// Moves the keyboard focus round the ring tree, host, info pane, with step 1 for forward and -1
// for back. If none of them has the focus, the count starts from the tree.
void VrMainFrame::MovePaneFocus(int step)
{
    QWidget* panes[] = {m_pTreePane ? m_pTreePane->Widget() : nullptr, m_pTabView, m_pInfoView};
    int current = -1;
    for (int i = 0; i < 3; ++i) {
        if (panes[i] && (panes[i]->hasFocus() || panes[i]->isAncestorOf(QApplication::focusWidget())))
            current = i;
    }
    for (int n = 1; n <= 3; ++n) {
        // Adding 3 keeps the index from going negative: backward from the tree, 0 - 1 + 3 gives 2,
        // the info pane. The third try comes back to the starting pane, which keeps the focus if
        // the others cannot take it.
        QWidget* next = panes[((current < 0 ? 0 : current) + step * n + 3) % 3];
        // A folded info pane has no width, so it is passed over and the focus cannot vanish into
        // it.
        if (next && next->isVisible() && next->width() > 0) {
            next->setFocus(Qt::OtherFocusReason);
            // Passes the focus on to the first widget inside the pane. The ancestor test is needed
            // because the focus chain runs through the whole window and may already have left the
            // pane.
            QWidget* child = next->nextInFocusChain();
            if (child && next->isAncestorOf(child))
                child->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Sent, not posted, so the page has handled the message before the caller goes on. Without an
// active page the message is dropped.
void VrMainFrame::SendToActivePage(UINT message)
{
    if (!m_pTabView)
        return;
    if (CTablePage* page = m_pTabView->GetActivePage())
        page->SendMessage(message, 0, 0);
}

// Ends the scan by hand: first the blinking, then the scan, and last the same finishing step that
// ReopenPort uses. The finish must come after StopScan, as it treats the scan as over.
void VrMainFrame::OnStopSearching()
{
    m_pTreePane->KillBlinkTimer();
    m_pTreePane->StopScan();
    m_pTreePane->OnScanFinished();
}

void VrMainFrame::OnLanguage()
{
    CLanguageSettingDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // A cancelled dialog has already returned, so texts are reloaded only for a confirmed choice.
    // Hiding and showing then rebuilds the window's look; showNormal also takes a maximized frame
    // back to its normal size.
    Localize();
    hide();
    showNormal();
    SendToActivePage(CTablePage::MsgPageRefresh);
}

void VrMainFrame::OnAbout()
{
    VrAboutDlg dlg(this);
    dlg.DoModal();
}

void VrMainFrame::ReopenPort()
{
    // This can also be reached by MsgReopenPort, which does not pass through IsCommandEnabled,
    // hence the test here.
    if (!m_pTreePane)
        return;
    // The port is closed under whoever is talking on it: stop the active page's jobs and the scan
    // before the link goes down, then reopen and let the page start again.
    SendToActivePage(CTablePage::MsgPageStop);
    m_pTreePane->KillBlinkTimer();
    m_pTreePane->StopScan();
    m_pTreePane->OpenSerialPort();
    m_pTreePane->OnScanFinished();
    SendToActivePage(CTablePage::MsgPageSelected);
}

void VrMainFrame::SetStatusText(const QString& text)
{
    if (m_wndStatusBar)
        m_wndStatusBar->SetPaneText(0, text);
}

// Shows the info pane whatever the present mode. Unlike the menu command it does not toggle, so
// calling it with the pane already open changes nothing.
void VrMainFrame::OpenInfoPane()
{
    m_bMiniWarning = 0;
    SendMessage(AppMsg::Size, AppMsg::SizeRestored, 0);
    UpdateCommandUI();
}

// The frame's own table is tried first, and a message it does not take goes on to
// Window::OnMessage. New handlers must be entered in the table to be called.
bool VrMainFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrMainFrame> table[] = {
        {CTablePage::MsgStepProgress, &VrMainFrame::OnStepProgress},
        {CTablePage::MsgSetProgress, &VrMainFrame::OnSetProgress},
        {AppMsg::MsgReopenPort, &VrMainFrame::OnReopenPort},
        {AppMsg::MsgCmdShowClosed, &VrMainFrame::OnCmdShowClosed},
        {AppMsg::Size, &VrMainFrame::OnSize},
        {AppMsg::Close, &VrMainFrame::OnClose},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || Window::OnMessage(message, wParam, lParam, result);
}

// Pages report progress by message, and the bar gets the message number along with wParam so that
// it can tell a step from a set position.
LRESULT VrMainFrame::OnStepProgress(WPARAM wParam, LPARAM)
{
    if (m_wndProgress)
        m_wndProgress->OnProgressMessage(CTablePage::MsgStepProgress, wParam);
    return 0;
}

LRESULT VrMainFrame::OnSetProgress(WPARAM wParam, LPARAM)
{
    if (m_wndProgress)
        m_wndProgress->OnProgressMessage(CTablePage::MsgSetProgress, wParam);
    return 0;
}

LRESULT VrMainFrame::OnReopenPort(WPARAM, LPARAM)
{
    ReopenPort();
    return 0;
}

// The monitor is given the frame's handle when it is opened, and this message is how its closing
// comes back, so that its thread can be ended.
LRESULT VrMainFrame::OnCmdShowClosed(WPARAM, LPARAM)
{
    EndCmdShowThread();
    return 0;
}

LRESULT VrMainFrame::OnSize(WPARAM, LPARAM)
{
    RecalcColumns();
    return 0;
}

LRESULT VrMainFrame::OnClose(WPARAM, LPARAM)
{
    close();
    return 0;
}

void VrMainFrame::EndCmdShowThread()
{
    EndCommandMonitor(m_pCmdShowThread);
}

// Closing is never refused. The cleanup runs here, while the window and its panes still exist.
void VrMainFrame::closeEvent(QCloseEvent* event)
{
    Shutdown();
    event->accept();
}

// Runs once, whether it comes first from closeEvent or from the destructor. It also copes with a
// Create that failed half-way, since each pane is tested before use.
void VrMainFrame::Shutdown()
{
    if (m_bShutDown)
        return;
    // Set before the work starts, so a call that arrives during the cleanup returns at once.
    m_bShutDown = true;
    EndCmdShowThread();
    if (m_pTreePane) {
        // The scan talks over the serial link, so it is stopped before the port is closed.
        m_pTreePane->KillBlinkTimer();
        m_pTreePane->StopScan();
        m_pTreePane->CloseSerialPort();
    }
    if (m_pTabView)
        m_pTabView->CleanPages();
    if (m_pInfoView)
        m_pInfoView->DestroyWindow();
    DeviceServices().ClearCurrentDevice();
}
