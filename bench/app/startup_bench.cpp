// Time from start to the shown main window, with every plug-in module of the build in the
// program folder and the simulated loop on the configured port, as a ratio to a bare Qt main
// window shown in the same run (the machines are shared; only the ratio means something).

#include "app/MainFrame.h"
#include "app/TalvikApp.h"
#include "global/VrSetting.h"
#include "platform/ProgramFolder.h"
#include "sim/Loop.h"
#include "sim/LoopDescription.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Handles events until the window is shown and has been painted once.
void SettleShown(QWidget* w)
{
    while (!w->isVisible())
        QApplication::processEvents();
    QApplication::processEvents();
}

double BareWindowMs()
{
    QElapsedTimer timer;
    timer.start();
    QMainWindow window;
    window.resize(1200, 800);
    window.show();
    SettleShown(&window);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString programFolder = folder.path() + QLatin1Char('/');
    int modules = 0;
    for (const QString& name : QDir(QStringLiteral(TALVIK_PLUGIN_MODULE_DIR)).entryList({QStringLiteral("*.so")})) {
        if (name.startsWith(QLatin1String("lib")))
            continue;
        QFile::link(QStringLiteral(TALVIK_PLUGIN_MODULE_DIR "/") + name, programFolder + name);
        ++modules;
    }
    for (const char* sub : {"lang", "OEMConf", "Log", "data"})
        QDir(programFolder).mkpath(QLatin1String(sub));
    platform::SetProgramFolder(programFolder);

    hartsim::Loop loop;
    for (const hartsim::Device& d : hartsim::demoDevices())
        loop.addDevice(d);
    loop.start();
    VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("sim"));

    std::vector<double> bare;
    for (int i = 0; i < 5; ++i)
        bare.push_back(BareWindowMs());
    std::sort(bare.begin(), bare.end());

    QElapsedTimer timer;
    timer.start();
    VrTalvikApp app;
    if (!app.InitInstance())
        return 1;
    SettleShown(app.MainFrame());
    const double talvik = timer.nsecsElapsed() / 1e6;

    std::printf("plug-in modules present: %d\n", modules);
    std::printf("bare Qt main window shown: %.1f ms (median of 5)\n", bare[2]);
    std::printf("Talvik main window shown:  %.1f ms\n", talvik);
    std::printf("ratio Talvik / bare: %.1f\n", talvik / bare[2]);
    app.ExitInstance();
    loop.stop();
    return 0;
}
