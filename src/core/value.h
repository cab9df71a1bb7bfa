// A loosely typed value: the fields of a message and the arguments of a state push.
// Absent, truth, number, text, list, record or an action to run later.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pibbet {

class Value;
using ValueList = std::vector<Value>;
using ValueRecord = std::map<std::string, Value>;
using Action = std::function<void()>;

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(long long n) : v_(static_cast<double>(n)) {}  // ids, exact below 2^53
    Value(double n) : v_(n) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(ValueList l) : v_(std::move(l)) {}
    Value(ValueRecord r) : v_(std::move(r)) {}
    Value(Action a) : v_(std::move(a)) {}

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsBool() const { return std::holds_alternative<bool>(v_); }
    bool IsNumber() const { return std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    bool IsList() const { return std::holds_alternative<ValueList>(v_); }
    bool IsRecord() const { return std::holds_alternative<ValueRecord>(v_); }
    bool IsAction() const { return std::holds_alternative<Action>(v_); }

    // Each accessor gives the fallback when the value is of another kind.
    bool AsBool(bool fallback = false) const { return IsBool() ? std::get<bool>(v_) : fallback; }
    double AsNumber(double fallback = 0) const {
        return IsNumber() ? std::get<double>(v_) : fallback;
    }
    // The number without its fraction (2.7 gives 2, -2.7 gives -2); the fallback too for NaN
    // and for a number no int holds, which a server reply or a hostile file may carry.
    int AsInt(int fallback = 0) const;
    const std::string& AsText() const;
    const ValueList& AsList() const;
    const ValueRecord& AsRecord() const;
    const Action& AsAction() const;

    // Truthiness as scripts have it: absent and false are false, everything else true.
    bool IsTrue() const { return !IsAbsent() && !(IsBool() && !std::get<bool>(v_)); }

private:
    std::variant<std::monostate, bool, double, std::string, ValueList, ValueRecord, Action> v_;
};

}  // namespace pibbet
