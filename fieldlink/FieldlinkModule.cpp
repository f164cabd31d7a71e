#include "fieldlink/FieldlinkModule.h"

#include "fieldlink/FieldlinkLog.h"
#include "fieldlink/HartParserSets.h"

namespace fieldlink {
namespace {

// Destroyed in reverse: the clock thread stops, the reader ends and the port closes before the
// core goes.
struct Module {
    Module() { sendPath.SetPortWriter(&port); }

    HartLinkCore core{FieldlinkParserCatalog()};
    HartSendPath sendPath{core};
    HartSerialPort port{core};
    HartLinkDriver driver{core};
};

Module& module()
{
    static Module m;
    return m;
}

// The library's logger is set up when the library loads.
const bool kLoggerReady = [] {
    FieldlinkLog().SetUp("HartCommucation");
    return true;
}();

} // namespace

HartLinkCore& Core()
{
    return module().core;
}

HartSendPath& SendPath()
{
    return module().sendPath;
}

HartSerialPort& Port()
{
    return module().port;
}

HartLinkDriver& LinkDriver()
{
    return module().driver;
}

} // namespace fieldlink
