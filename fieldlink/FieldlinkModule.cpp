#include "fieldlink/FieldlinkModule.h"

#include "fieldlink/FieldlinkLog.h"
#include "fieldlink/HartParserSets.h"

namespace fieldlink {
namespace {

struct Module {
    HartLinkCore core{FieldlinkParserCatalog()};
    HartSendPath sendPath{core};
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

} // namespace fieldlink
