// What a page plug-in can reach of the program: the link's singletons, the device facade's
// process-wide variables and the information pane's handle are in no library's dynamic symbol
// table, so a module that names one of them does not load; a module that uses the exported
// interface does.

#include "app/PluginFiles.h"

#include <gtest/gtest.h>

#include <QString>

#include <dlfcn.h>

#include <string>

namespace {

QString Probe(const char* name)
{
    return QStringLiteral(TALVIK_PROBE_DIR "/probe_%1.so").arg(QString::fromLatin1(name));
}

struct Unreachable {
    const char* probe;
    const char* symbol; // as the loader names it
};

TEST(PluginSurface, AModuleNamingTheLinksStateOrTheFacadesVariablesDoesNotLoad)
{
    const Unreachable cases[] = {
        {"core", "_ZN9fieldlink4CoreEv"},
        {"send_path", "_ZN9fieldlink8SendPathEv"},
        {"port", "_ZN9fieldlink4PortEv"},
        {"link_driver", "_ZN9fieldlink10LinkDriverEv"},
        {"device_manager", "_ZN8VrDevice12g_pDeviceMgrE"},
        {"current_device", "_ZN8VrDevice9g_pDeviceE"},
        {"device_index", "_ZN8VrDevice14g_nDeviceIndexE"},
        {"info_pane", "_ZN6VrInfo11g_hInfoViewE"},
    };
    for (const Unreachable& c : cases) {
        PluginModule module;
        EXPECT_FALSE(module.Open(Probe(c.probe))) << c.probe;
        const char* error = dlerror();
        ASSERT_NE(error, nullptr) << c.probe;
        EXPECT_NE(std::string(error).find(c.symbol), std::string::npos) << error;
        // Nor can anything already loaded find it by name.
        EXPECT_EQ(dlsym(RTLD_DEFAULT, c.symbol), nullptr) << c.symbol;
    }
}

TEST(PluginSurface, AModuleUsingTheExportedInterfaceLoads)
{
    PluginModule module;
    ASSERT_TRUE(module.Open(Probe("exports"))) << dlerror();
    using ProbeFn = const void* (*)();
    const auto probe = reinterpret_cast<ProbeFn>(module.Resolve("Probe"));
    ASSERT_NE(probe, nullptr);
    const auto* reached = static_cast<const void* const*>(probe());
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(reached[i], nullptr) << i;
    EXPECT_NE(dlsym(RTLD_DEFAULT, "_Z15HartGetDevTablehPhi"), nullptr) << "the link's exported functions stay";
}

} // namespace
