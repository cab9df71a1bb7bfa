// The one table from a stored entity type id to the kind built for it, used by the level
// reader, the editor and the tests alike.
#pragma once

#include <memory>
#include <span>

#include "world/entity.h"

namespace pibbet {

using EntityMaker = std::unique_ptr<Entity> (*)(double x, double y, int typeId);

struct EntityKindRow {
    int firstType;  // the row covers firstType..lastType
    int lastType;
    EntityMaker make;
};

// Table entries for kinds built with (x, y, typeId) and with (x, y).
template <class Kind>
std::unique_ptr<Entity> MakeKind(double x, double y, int typeId) {
    return std::make_unique<Kind>(x, y, typeId);
}
template <class Kind>
std::unique_ptr<Entity> MakePlaced(double x, double y, int /*typeId*/) {
    return std::make_unique<Kind>(x, y);
}

// The kinds that level files can hold, in entity_factory.cpp.
std::span<const EntityKindRow> EntityKinds();

// A new object of the kind for typeId at (x, y), or nothing (logged) for an id that names
// no stored kind. Sets neither id nor option.
std::unique_ptr<Entity> BuildEntityFromTypeID(int typeId, double x, double y);
// The same over another table; tests use it.
std::unique_ptr<Entity> BuildEntityFromTypeID(int typeId, double x, double y,
                                              std::span<const EntityKindRow> kinds);

}  // namespace pibbet
