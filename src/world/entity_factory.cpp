#include "world/entity_factory.h"

#include "platform/log.h"
#include "world/hook.h"

namespace pibbet {
namespace {

// One row per kind a level file can hold. Ids outside every row (the spider, the guide
// orb, decorations, placeholders, anything else) build nothing. Still to join as they are
// written:
//   {Type_StartGoal, Type_EndGoal, &MakeKind<Goal>},
//   {Type_NormalBlock, Type_RubberBlock, &MakeKind<Block>},
//   {Type_BoostTile, Type_NonstickTile, &MakeKind<Tile>},
//   {Type_FlyToken, Type_FlyToken, &MakePlaced<FlyToken>},
//   {Type_Capsule, Type_Capsule, &MakePlaced<Capsule>},
constexpr EntityKindRow kKinds[] = {
    {Type_PullHook, Type_AnchorHook, &MakeKind<Hook>},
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
