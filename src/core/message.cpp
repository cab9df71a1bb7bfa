/*
 * Looks a field up by name, lending one shared absent value when missing.
 */
#include "core/message.h"

namespace pibbet {

const Value& Message::Field(const std::string& name) const {
    static const Value kAbsent;
    auto it = fields.find(name);
    return it == fields.end() ? kAbsent : it->second;
}

}  // namespace pibbet
