/*
 * Keeps one factory per type name and builds components from it; an unknown name gives null.
 */
#include "host/ComponentRegistry.h"

namespace host {

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Table() {
    // Built on first use, so registrations from other source files work whatever order their
    // statics run in.
    static std::map<std::string, Factory> table;
    return table;
}

bool ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    Table()[typeName] = std::move(factory);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) {
    return Table().count(typeName) > 0;
}

}  // namespace host
