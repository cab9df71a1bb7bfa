// A message: a text id and named fields. Screens, world objects and services raise messages;
// the frame's one handler carries them out.
#pragma once

#include <string>
#include <utility>

#include "core/value.h"

namespace pibbet {

struct Message {
    std::string id;
    ValueRecord fields;

    Message() = default;
    explicit Message(std::string messageId, ValueRecord messageFields = {})
        : id(std::move(messageId)), fields(std::move(messageFields)) {}

    // The named field, or an absent value.
    const Value& Field(const std::string& name) const;
    bool Has(const std::string& name) const { return !Field(name).IsAbsent(); }
};

}  // namespace pibbet
