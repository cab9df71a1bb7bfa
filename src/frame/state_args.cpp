/*
 * Makes a readable type name for log lines, falling back to the raw one when demangling fails.
 */
#include "frame/state_args.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace pibbet {

std::string ArgsTypeName(std::type_index type) {
    if (type == typeid(void)) return "none";
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer must go back through free, not delete.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    // Without its namespaces: the argument structs are plain ones.
    std::size_t last = text.rfind("::");
    return last == std::string::npos ? text : text.substr(last + 2);
}

}  // namespace pibbet
