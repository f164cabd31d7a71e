#include "fieldlink/HartParserSets.h"

#include "fieldlink/CommonPracticeResponses.h"
#include "fieldlink/UniversalResponses.h"

namespace {

// The universal and common-practice commands, the same for every device.
void enterBaseSet(const HartTypeSetContext&, HartParserSetBuilder& set)
{
    EnterUniversalParsers(set);
    EnterCommonPracticeParsers(set);
}

// The device-specific commands of type 0 and of every type code without a set of its own.
void enterDefaultSet(const HartTypeSetContext&, HartParserSetBuilder&)
{
}

} // namespace

const HartParserCatalog& FieldlinkParserCatalog()
{
    // One row per device-type set: { {type codes...}, function entering its commands }. A set
    // function may pick variants by ctx.deviceRevision or read its own settings each time it runs.
    static const HartParserCatalog catalog{
        &enterBaseSet,
        &enterDefaultSet,
        {},
    };
    return catalog;
}
