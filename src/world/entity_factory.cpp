#include "world/entity_factory.h"

#include "platform/log.h"
#include "world/block.h"
#include "world/capsule.h"
#include "world/fly_token.h"
#include "world/goal.h"
#include "world/hook.h"
#include "world/tile.h"

namespace pibbet {
namespace {

// One row per kind a level file can hold. Ids outside every row (the spider, the guide
// orb, decorations, placeholders, anything else) build nothing.
constexpr EntityKindRow kKinds[] = {
    {Type_StartGoal, Type_EndGoal, &MakeKind<Goal>},
    {Type_PullHook, Type_AnchorHook, &MakeKind<Hook>},
    {Type_NormalBlock, Type_RubberBlock, &MakeKind<Block>},
    {Type_BoostTile, Type_NonstickTile, &MakeKind<Tile>},
    {Type_FlyToken, Type_FlyToken, &MakePlaced<FlyToken>},
    {Type_Capsule, Type_Capsule, &MakePlaced<Capsule>},
};

}  // namespace

std::span<const EntityKindRow> EntityKinds() {
    return kKinds;
}

std::unique_ptr<Entity> BuildEntityFromTypeID(int typeId, double x, double y) {
    return BuildEntityFromTypeID(typeId, x, y, EntityKinds());
}

std::unique_ptr<Entity> BuildEntityFromTypeID(int typeId, double x, double y,
                                              std::span<const EntityKindRow> kinds) {
    for (const EntityKindRow& row : kinds) {
        if (row.make && typeId >= row.firstType && typeId <= row.lastType) {
            return row.make(x, y, typeId);
        }
    }
    Log("Entity: no object is built for type id {}", typeId);
    return nullptr;
}

}  // namespace pibbet
