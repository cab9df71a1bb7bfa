// Random version-4 UUIDs as 36 lower-case characters, e.g. "1b4e28ba-2fa1-4d2e-883f-0016d3cca427".
#pragma once

#include <string>

namespace pibbet {

std::string RandomUuid();

}  // namespace pibbet
