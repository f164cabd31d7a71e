#pragma once

#include "fieldlink/HartRspRegistry.h"

// The library's parser sets, in one table: the parsers of each command family are added in their
// own files and entered here, in the base set, the default set or a row of the type-set table.
const HartParserCatalog& FieldlinkParserCatalog();
