/*
 * Keeps one current value per id in a map and, beside it, a numbered log with an entry per post.
 * Iterate joins the two, so an id posted twice shows up twice with the same value. A reset drops
 * log entries and leaves the values alone.
 */
#include "services/blackboard.h"

#include <algorithm>

#include "core/save_line.h"

namespace pibbet {

std::string BoardValueText(const BoardValue& value) {
    if (const auto* n = std::get_if<double>(&value)) return FormatNumber(*n);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return std::get<std::string>(value);
}

void Blackboard::Post(const std::string& id, BoardValue val, BoardOp op) {
    auto it = values_.find(id);
    switch (op) {
        case BoardOp::Replace:
            values_[id] = std::move(val);
            break;
        case BoardOp::Add:
            if (it == values_.end()) {
                values_.emplace(id, std::move(val));
            } else if (std::holds_alternative<double>(it->second) &&
                       std::holds_alternative<double>(val)) {
                std::get<double>(it->second) += std::get<double>(val);
            }
            break;
        case BoardOp::Subtract:
            if (it == values_.end()) {
                // The amount is dropped: subtracting 5 from a missing id stores 0, not -5.
                values_.emplace(id, 0.0);
            } else if (std::holds_alternative<double>(it->second) &&
                       std::holds_alternative<double>(val)) {
                std::get<double>(it->second) -= std::get<double>(val);
            }
            break;
    }
    // The entry gets the count from before the increment, so a mark taken now lies one past the
    // newest serial and the strict comparison in ResetModifiedListBefore covers this post.
    modifiedList_.push_back({postCount_++, id});
}

std::vector<std::pair<std::string, BoardValue>> Blackboard::Iterate() const {
    std::vector<std::pair<std::string, BoardValue>> out;
    out.reserve(modifiedList_.size());
    // at() finds every id, because Post leaves a value in place before marking and nothing erases
    // values.
    for (const Modified& entry : modifiedList_) out.emplace_back(entry.id, values_.at(entry.id));
    return out;
}

void Blackboard::ResetModifiedListBefore(PostMark mark) {
    std::erase_if(modifiedList_, [mark](const Modified& entry) { return entry.serial < mark; });
}

const BoardValue* Blackboard::Find(const std::string& id) const {
    auto it = values_.find(id);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace pibbet
