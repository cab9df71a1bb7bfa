// The arguments of a push: one small struct of the type that the pushed id registered, or
// none. The factory refuses a push whose arguments are not of that type.
//
//   states.PushState(State_Gameplay, GameplayArgs{.level = 5});
//   states.ChangeState(State_Loading, LoadingArgs{State_LevelSelect});
#pragma once

#include <any>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "frame/state_ids.h"

namespace pibbet {

class StateArgs;
template <class T>
concept ArgsStruct = std::is_class_v<T> && !std::is_same_v<T, StateArgs>;

class StateArgs {
public:
    StateArgs() = default;
    template <ArgsStruct T>
    StateArgs(T args) : args_(std::move(args)) {}

    // typeid(void) for none.
    const std::type_info& Type() const { return args_.type(); }
    // Null unless the arguments are a T.
    template <class T>
    const T* Get() const {
        return std::any_cast<T>(&args_);
    }

private:
    std::any args_;
};

// A type's name for the log, without its namespaces ("none" for void).
std::string ArgsTypeName(std::type_index type);

// The loading screen's request: the state it builds behind itself, and that state's own
// arguments.
struct LoadingArgs {
    StateId target = State_None;
    StateArgs targetArgs;
};

}  // namespace pibbet
