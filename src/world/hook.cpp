#include "world/hook.h"

namespace pibbet {

namespace {
constexpr double kPegHalfSize = 7.5;
constexpr double kPegRadius = 6;
}  // namespace

Hook::Hook(double x, double y, int type) : Entity(x, y) {
    this->type = type;
    halfSize = {kPegHalfSize, kPegHalfSize};
    boundsRadius = kPegRadius;
}

}  // namespace pibbet
