#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/Component.h"

namespace host {

// Every component class registers its type name once; scene files create components by it.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(const std::string& typeName, Factory factory);
    template <class T>
    static bool Register() {
        return Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);

  private:
    static std::map<std::string, Factory>& Table();
};

}  // namespace host

// At namespace scope in the component's .cpp file.
#define HOST_REGISTER_COMPONENT(T) \
    static const bool T##_registered_ = ::host::ComponentRegistry::Register<T>()
