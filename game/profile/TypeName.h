#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace game {

// The unqualified class name of T ("AdManager" for game::AdManager).
template <class T>
std::string TypeName() {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : typeid(T).name();
    std::free(raw);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game
