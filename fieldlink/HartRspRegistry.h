#pragma once

// The registry from command number to response parser. The receive path looks answers up while
// the UI thread enters another device type's set: every set is built aside and published whole,
// and look-ups never change the map.

#include "fieldlink/HartRspParser.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

struct HartTypeSetContext {
    WORD typeCode = 0;
    WORD deviceRevision = 0;
    WORD softwareRevision = 0;
};

// Collects the rows of parser sets; a later row for a command replaces the earlier one.
class HartParserSetBuilder {
public:
    void Enter(WORD command, HartRspParser parser);
    void Enter(std::initializer_list<WORD> commands, HartRspParser parser);
    std::map<WORD, HartRspParser> Take() { return std::move(map_); }

private:
    std::map<WORD, HartRspParser> map_;
};

using HartParserSetFn = void (*)(const HartTypeSetContext& ctx, HartParserSetBuilder& set);

// The parser sets of the library: the base set (universal and common-practice commands), the
// default set (device-specific commands of type 0 and every type without a set of its own) and one
// row per device-type set, found by its type codes.
struct HartTypeSet {
    std::vector<WORD> typeCodes;
    HartParserSetFn enter = nullptr;
};

struct HartParserCatalog {
    HartParserSetFn baseSet = nullptr;
    HartParserSetFn defaultSet = nullptr;
    std::vector<HartTypeSet> typeSets;

    const HartTypeSet* Find(WORD typeCode) const;
};

class HartRspRegistry {
public:
    using Map = std::map<WORD, HartRspParser>;

    explicit HartRspRegistry(const HartParserCatalog& catalog) : catalog_(&catalog) {}

    // The parser of a command, or null; never adds an entry.
    HartRspParser Find(WORD command) const;

    // Rebuilds the registry: the base set, the default set and, for a type code that has one, the
    // type's own set on top. No parser of an earlier type stays active.
    void EnterSets(const HartTypeSetContext& ctx);

    std::shared_ptr<const Map> Snapshot() const;
    void Clear();

private:
    const HartParserCatalog* catalog_;
    mutable std::mutex mutex_;
    std::shared_ptr<const Map> map_ = std::make_shared<const Map>();
};
