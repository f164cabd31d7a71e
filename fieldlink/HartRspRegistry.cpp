/*
 * Builds the map from command to parser for a device type and answers look-ups from it. EnterSets
 * fills a local builder with the base, default and type's own set in that order, so later rows
 * replace or erase earlier ones. The finished map is then swapped in under the mutex, and readers
 * search a shared snapshot without holding the lock.
 */
#include "fieldlink/HartRspRegistry.h"

#include <algorithm>

void HartParserSetBuilder::Enter(WORD command, HartRspParser parser)
{
    // An entry without a parser counts as no parser at all.
    if (parser)
        map_[command] = parser;
    else
        map_.erase(command);
}

void HartParserSetBuilder::Enter(std::initializer_list<WORD> commands, HartRspParser parser)
{
    for (WORD c : commands)
        Enter(c, parser);
}

const HartTypeSet* HartParserCatalog::Find(WORD typeCode) const
{
    for (const HartTypeSet& set : typeSets) {
        if (std::find(set.typeCodes.begin(), set.typeCodes.end(), typeCode) != set.typeCodes.end())
            return &set;
    }
    return nullptr;
}

HartRspParser HartRspRegistry::Find(WORD command) const
{
    std::shared_ptr<const Map> map = Snapshot();
    auto it = map->find(command);
    return it == map->end() ? nullptr : it->second;
}

std::shared_ptr<const HartRspRegistry::Map> HartRspRegistry::Snapshot() const
{
    std::lock_guard lock(mutex_);
    return map_;
}

void HartRspRegistry::Clear()
{
    auto empty = std::make_shared<const Map>();
    std::lock_guard lock(mutex_);
    map_ = std::move(empty);
}

void HartRspRegistry::EnterSets(const HartTypeSetContext& ctx)
{
    HartParserSetBuilder builder;
    const HartTypeSetContext common{};
    if (catalog_->baseSet)
        catalog_->baseSet(common, builder);
    if (catalog_->defaultSet)
        catalog_->defaultSet(common, builder);
    // Type 0 keeps to the base and default sets even if a row lists it.
    if (const HartTypeSet* own = catalog_->Find(ctx.typeCode); own && own->enter && ctx.typeCode != 0)
        own->enter(ctx, builder);
    auto map = std::make_shared<const Map>(builder.Take());
    // A look-up still using the previous map holds a reference, so the swap cannot free it midway.
    std::lock_guard lock(mutex_);
    map_ = std::move(map);
}
