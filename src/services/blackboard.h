// A keyed board of statistics. Every post marks its id as modified; the reader walks the
// modified ids and then resets the list. Two boards live for the whole run: the medal
// board and the analytics board.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pibbet {

// A number, a truth value or a text.
using BoardValue = std::variant<double, bool, std::string>;

// A number in the save files' decimal form, a truth value as "true" or "false", a text as it is.
std::string BoardValueText(const BoardValue& value);

enum class BoardOp { Replace, Add, Subtract };

class Blackboard {
public:
    // Replace stores val. Add: a missing id takes val, a number adds it. Subtract: a missing
    // id becomes 0, a number loses val. Add or Subtract on a value that is not a number (or
    // of a val that is not one) leaves the value as it is. The id is marked in every case.
    void Post(const std::string& id, BoardValue val, BoardOp op = BoardOp::Replace);
    // Plain values, so that Post("DeathCount", 1, BoardOp::Add) and Post("x", true) pick
    // the kind they look like.
    void Post(const std::string& id, double val, BoardOp op = BoardOp::Replace) {
        Post(id, BoardValue(val), op);
    }
    void Post(const std::string& id, int val, BoardOp op = BoardOp::Replace) {
        Post(id, BoardValue(static_cast<double>(val)), op);
    }
    void Post(const std::string& id, bool val, BoardOp op = BoardOp::Replace) {
        Post(id, BoardValue(val), op);
    }
    void Post(const std::string& id, const char* val, BoardOp op = BoardOp::Replace) {
        Post(id, BoardValue(std::string(val)), op);
    }

    // Each modified id, in posting order and as often as it was posted, with its value now.
    std::vector<std::pair<std::string, BoardValue>> Iterate() const;

    void ResetModifiedList() { modifiedList_.clear(); }
    // Unmarks only the posts made before the mark, so that posts made since (while an
    // upload of the earlier ones was under way) stay marked.
    using PostMark = std::uint64_t;
    PostMark CurrentMark() const { return postCount_; }
    void ResetModifiedListBefore(PostMark mark);

    const BoardValue* Find(const std::string& id) const;
    // Every stored value, by id.
    const std::map<std::string, BoardValue>& Values() const { return values_; }

private:
    struct Modified {
        PostMark serial;
        std::string id;
    };

    std::map<std::string, BoardValue> values_;
    std::vector<Modified> modifiedList_;
    PostMark postCount_ = 0;
};

}  // namespace pibbet
