/*
 * Brings the program up and takes it down around one main frame. InitInstance prepares the log,
 * strings, language, services and recent-file list before it makes the frame, then places, shows
 * and titles the window. ExitInstance shuts the frame down first and saves the list last.
 */
#include "app/TalvikApp.h"

#include "app/AppStrings.h"
#include "app/DeviceServices.h"
#include "app/LinkServices.h"
#include "app/MainFrame.h"
#include "base/Language.h"
#include "base/logger/Logger.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr char kLogPrefix[] = "kwpt_";
}

VrTalvikApp::WindowRect VrTalvikApp::ComputeWindowRect(int cx, int cy)
{
    WindowRect rect{};
    rect.width = 4 * cx / 5 + 30;
    rect.height = 4 * cy / 5 - 40;
    // On a 1920 by 1080 screen the window is 1566 by 824 at (177, 128). A width of 100 would give
    // a window 110 wide, so x is held at 0 instead of going negative.
    rect.x = (cx - rect.width) / 2 > 0 ? (cx - rect.width) / 2 : 0;
    rect.y = (cy - rect.height) / 2 > 0 ? (cy - rect.height) / 2 : 0;
    return rect;
}

VrTalvikApp::VrTalvikApp() = default;

VrTalvikApp::~VrTalvikApp()
{
    // Members die in reverse order of declaration, so without this the recent-file list would be
    // gone before the frame is destroyed.
    m_pMainWnd.reset();
}

std::unique_ptr<VrMainFrame> VrTalvikApp::MakeMainFrame()
{
    return std::make_unique<VrMainFrame>();
}

QSize VrTalvikApp::ScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

bool VrTalvikApp::InitInstance()
{
    CLog& log = ModuleLog();
    log.SetUp(kLogPrefix);
    log.Write(3, "VrTalvikApp::InitInstance is Start !!!");

    RegisterAppStrings();
    InitLanguage();
    InstallDeviceServices();
    InstallLinkServices();

    m_recentFiles.ReadList();

    log.Write(3, "VrTalvikApp::InitInstance ProcessShellCommand Start !!!");
    m_pMainWnd = MakeMainFrame();
    if (!m_pMainWnd || !m_pMainWnd->Create()) {
        log.Write(5, "VrTalvikApp::InitInstance ProcessShellCommand is Fail !!!");
        // After a failed start MainFrame() gives null, and a later ExitInstance would skip the
        // shutdown.
        m_pMainWnd.reset();
        return false;
    }
    log.Write(3, "VrTalvikApp::InitInstance ProcessShellCommand End !!!");

    const QSize screen = ScreenSize();
    const WindowRect rect = ComputeWindowRect(screen.width(), screen.height());
    log.Write(5, "VrTalvikApp::InitInstance SetWindowPos nAppX %d, nAppY %d, nWeight %d, nHeight %d", rect.x,
              rect.y, rect.width, rect.height);
    m_pMainWnd->move(rect.x, rect.y);
    m_pMainWnd->resize(rect.width, rect.height);
    m_pMainWnd->showNormal();

    m_pMainWnd->setWindowTitle(MainText(AppText::Title));
    log.Write(3, "VrTalvikApp::InitInstance is End !!!");
    return true;
}

int VrTalvikApp::ExitInstance()
{
    if (m_pMainWnd) {
        m_pMainWnd->Shutdown();
        m_pMainWnd.reset();
    }
    m_recentFiles.WriteList();
    return 0;
}
