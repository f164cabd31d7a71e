// CPU used by the main program while it waits for the user, with the link open on the simulated
// loop and nothing sent, as a ratio to a bare Qt main window idling in the same run (the machines
// are shared; the ratio and the difference are what mean something).

#include "app/MainFrame.h"
#include "app/TalvikApp.h"
#include "fieldlink/HartLinkTuning.h"
#include "global/VrSetting.h"
#include "platform/ProgramFolder.h"
#include "sim/Loop.h"
#include "sim/LoopDescription.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

double processCpuSeconds()
{
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Runs the event loop for ms milliseconds.
void RunEvents(int ms)
{
    QTimer::singleShot(ms, qApp, &QCoreApplication::quit);
    QApplication::exec();
}

// Share of one core the process used while its event loop idled for seconds, in percent.
double IdlePercent(int seconds)
{
    RunEvents(1000); // settle
    const double cpu0 = processCpuSeconds();
    RunEvents(seconds * 1000);
    return 100.0 * (processCpuSeconds() - cpu0) / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr int kSeconds = 5;
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString programFolder = folder.path() + QLatin1Char('/');
    for (const char* sub : {"lang", "OEMConf", "Log", "data"})
        QDir(programFolder).mkpath(QLatin1String(sub));
    platform::SetProgramFolder(programFolder);

    hartsim::Loop loop;
    for (const hartsim::Device& d : hartsim::demoDevices())
        loop.addDevice(d);
    loop.start();
    VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("sim"));

    double bare = 0;
    {
        QMainWindow window;
        window.resize(1200, 800);
        window.show();
        bare = IdlePercent(kSeconds);
    }

    VrTalvikApp app;
    if (!app.InitInstance())
        return 1;
    if (!fieldlink::PortIsOpen()) {
        std::fprintf(stderr, "the program did not open the link on %s\n", loop.ptyPath().c_str());
        return 1;
    }
    const double talvik = IdlePercent(kSeconds);
    std::printf("bare Qt main window idle:             %.3f %% of one core\n", bare);
    std::printf("Talvik idle, link open, nothing sent: %.3f %% of one core\n", talvik);
    std::printf("difference %.3f %% of one core, ratio Talvik / bare %.2f\n", talvik - bare,
                bare > 0 ? talvik / bare : 0.0);
    app.ExitInstance();
    loop.stop();
    return 0;
}
