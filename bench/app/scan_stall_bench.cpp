// How long the UI thread stalls while the cyclic scan page scans: the main program against the
// simulated loop, the page shown for each of five devices in turn (a fifth of the run each), and
// a 10 ms heartbeat timer on the UI thread. Prints the longest gap between heartbeats while
// scanning beyond the 10 ms period, and the same for the bare event loop in the same run (the
// machines are shared; the comparison is what means something). Argument: seconds (default 60).
// A step that does not end within its limit (a page that never stops) ends the run with a failure.

#include "app/LeftView.h"
#include "app/MainFrame.h"
#include "app/TabFormView.h"
#include "app/TalvikApp.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "device/VrDevice.h"
#include "device/VrCellDevice.h"
#include "global/VrSetting.h"
#include "platform/ProgramFolder.h"
#include "sim/Loop.h"
#include "sim/LoopDescription.h"

#include "SoakWatchdog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr int kBeatMs = 10;

// Runs the event loop for ms milliseconds with a heartbeat; returns the longest gap between beats
// beyond the beat period, in milliseconds.
qint64 LongestStall(int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worst = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - last - kBeatMs);
        last = now;
    });
    beat.start(kBeatMs);
    QTimer::singleShot(ms, qApp, &QCoreApplication::quit);
    QApplication::exec();
    return worst;
}

bool Idle(const CTablePage* page)
{
    return !VrLock::IsLocked() && page && page->IsLock() == 0;
}

template <class Pred>
bool PumpUntil(Pred done, int guardMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > guardMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString programFolder = folder.path() + QLatin1Char('/');
    for (const char* sub : {"lang", "OEMConf", "Log", "data"})
        QDir(programFolder).mkpath(QLatin1String(sub));
    for (const char* stem : {"Common", "VrPTScanDevice"}) {
        const QString name = QString::fromLatin1(stem) + QStringLiteral(".so");
        if (!QFile::copy(QStringLiteral(TALVIK_PLUGIN_MODULE_DIR "/") + name, programFolder + name)) {
            std::fprintf(stderr, "no %s in %s\n", qPrintable(name), TALVIK_PLUGIN_MODULE_DIR);
            return 1;
        }
    }
    platform::SetProgramFolder(programFolder);

    // The demo devices that have the scan page, and one more temperature transmitter (type E4A8),
    // taken in an order where each differs in type from the one before.
    hartsim::Loop loop;
    std::vector<int> scanned;
    for (hartsim::Device d : hartsim::demoDevices()) {
        const bool hasPage = d.tag == "PT-101" || d.tag == "TT-301" || d.tag == "PT-601" || d.tag == "TT-501";
        if (d.tag == "TT-501") {
            hartsim::Device twin = d;
            twin.pollingAddress = 3;
            twin.deviceType = 0xE4A8;
            twin.deviceId = 0x0B0503;
            twin.tag = "TT-503";
            twin.pvSwingPeriodMs = 30000;
            loop.addDevice(twin);
            scanned.insert(scanned.begin(), 3);
        }
        if (!hasPage)
            continue;
        loop.addDevice(d);
        scanned.push_back(d.pollingAddress);
    }
    loop.start();
    VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("sim"));

    // A hang blocks the UI thread for good: it is reported from the watchdog's thread.
    SoakWatchdog watchdog([](const std::string& what) {
        std::fprintf(stderr, "FAILED: %s did not end within its limit: the program hangs\n", what.c_str());
        std::fflush(stderr);
        std::_Exit(2);
    });
    const auto slice = std::chrono::milliseconds(seconds * 1000 / 5);
    const auto spare = std::chrono::seconds(90);

    watchdog.Begin("the bare event loop and the start of the program", slice + spare);
    const qint64 bare = LongestStall(seconds * 1000 / 5);

    VrTalvikApp app;
    if (!app.InitInstance())
        return 1;
    auto* tree = dynamic_cast<VrLeftView*>(app.MainFrame()->TreePane());
    VrTabFormView* host = app.MainFrame()->TabView();
    tree->SetSettleWait(0);
    tree->ToggleOnlineOnly();
    const std::set<int> wanted(scanned.begin(), scanned.end());
    CXHtmlTree& t = tree->Tree();
    for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
        const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
        t.SetCheck(n, wanted.count(cell->m_nAddress) != 0);
    }
    watchdog.Begin("the search for the devices", std::chrono::seconds(120) + spare);
    tree->SearchDevices();
    if (!PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }, 120000)
        || VrDevice::GetOnlineDevCount() != static_cast<int>(scanned.size())) {
        std::fprintf(stderr, "the search did not find the %zu devices\n", scanned.size());
        return 1;
    }

    qint64 worst = 0;
    int cycles = 0;
    for (int address : scanned) {
        watchdog.Begin("scanning address " + std::to_string(address) + " and leaving its scan page",
                       std::chrono::seconds(60) + slice + spare);
        tree->SetSelectEnabled(true);
        tree->Tree().SelectItem(tree->FindNode(tree->DeviceMgr().GetDeviceAt(address)));
        int tab = -1;
        PumpUntil([&] {
            for (int i = 0; i < host->TableControl().GetPageCount(); ++i)
                if (CTablePage* p = host->TableControl().GetPage(i); p && p->windowTitle() == QStringLiteral(" Device Scan"))
                    tab = i;
            return tab > 0 && Idle(host->TableControl().GetPage(0));
        }, 30000);
        if (tab < 0) {
            std::fprintf(stderr, "no scan page for address %d; pages:", address);
            for (int i = 0; i < host->TableControl().GetPageCount(); ++i)
                if (CTablePage* p = host->TableControl().GetPage(i))
                    std::fprintf(stderr, " '%s'", qPrintable(p->windowTitle()));
            std::fprintf(stderr, "\n");
            return 1;
        }
        host->TableControl().SelectTabByUser(tab);
        // The host may rebuild its pages while the device's identity settles: count the cycles
        // of the page only while it lives.
        QPointer<CTablePage> page = host->TableControl().GetPage(tab);
        const int before = page->property("cyclesDone").toInt();
        worst = std::max(worst, LongestStall(seconds * 1000 / static_cast<int>(scanned.size())));
        if (page)
            cycles += page->property("cyclesDone").toInt() - before;
        // Back to the identity page, whose read ends before the next device is chosen.
        host->TableControl().SelectTabByUser(0);
        PumpUntil([&] { return (!page || Idle(page)) && Idle(host->TableControl().GetPage(0)); }, 30000);
    }
    std::printf("scanned %zu devices for %d s, %d cycles\n", scanned.size(), seconds, cycles);
    std::printf("longest UI stall while scanning: %lld ms beyond the %d ms heartbeat\n",
                static_cast<long long>(worst), kBeatMs);
    std::printf("longest UI stall of the bare event loop (same run): %lld ms\n", static_cast<long long>(bare));
    watchdog.Begin("closing the program", spare);
    app.ExitInstance();
    loop.stop();
    watchdog.End();
    return 0;
}
