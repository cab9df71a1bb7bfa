/*
 * Turns libuuid's random bytes into text.
 */
#include "platform/uuid.h"

#include <uuid/uuid.h>

namespace pibbet {

std::string RandomUuid() {
    uuid_t id;
    uuid_generate_random(id);
    // 36 characters plus the terminating null.
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}

}  // namespace pibbet
