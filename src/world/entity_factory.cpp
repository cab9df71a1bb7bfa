#include "world/entity_factory.h"

#include <array>

#include "platform/log.h"

namespace pibbet {
namespace {

// One row per kind a level file can hold. Ids outside every row (the spider, the guide
// orb, decorations, placeholders, anything else) build nothing.
//   {Type_StartGoal, Type_EndGoal, &MakeKind<Goal>},
//   {Type_PullHook, Type_AnchorHook, &MakeKind<Hook>},
//   {Type_NormalBlock, Type_RubberBlock, &MakeKind<Block>},
//   {Type_BoostTile, Type_NonstickTile, &MakeKind<Tile>},
//   {Type_FlyToken, Type_FlyToken, &MakePlaced<FlyToken>},
//   {Type_Capsule, Type_Capsule, &MakePlaced<Capsule>},
// Kinds join the table as they are written (the first one makes it a plain array).
constexpr std::array<EntityKindRow, 0> kKinds = {};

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
