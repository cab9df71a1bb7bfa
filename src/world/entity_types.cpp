/*
 * Turns a stored image option into a picture number with a rotation, and builds picture file
 * names.
 */
#include "world/entity_types.h"

#include <fmt/format.h>

#include "platform/log.h"

namespace pibbet {

OptionLook LookForOption(int option) {
    if (option < Option_StaticStart) {
        Log("Entity: image option {} is negative, showing image 0", option);
        return {};
    }
    // 16384 gives image 0 and 16389 gives image 5, both at -90.
    if (option >= Option_StaticRotatedStart) return {option - Option_StaticRotatedStart, -90};
    return {option, 0};
}

std::string OptionImageFile(std::string_view prefix, int image) {
    return fmt::format("{}{:03d}.png", prefix, image);
}

}  // namespace pibbet
