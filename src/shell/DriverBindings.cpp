#include "shell/DriverBindings.h"

#include "core/SaveData.h"
#include "host/Driver.h"
#include "host/Engine.h"
#include "inventory/ItemListCameraController.h"

void BindDriver(host::Driver& driver) {
    SaveData::onSaved = [] {
        if (host::Engine::HasCurrent()) host::Engine::Current().Log("save", "");
    };
    driver.getField = [](const std::string& name) { return SaveData::Instance().GetField(name); };
    driver.setField = [](const std::string& name, const std::string& value) {
        if (!SaveData::Instance().SetField(name, value)) return false;
        SaveData::Instance().Save();
        return true;
    };
    // The item selection as "0,1,0,0,0"; empty while no main scene is loaded.
    driver.selection = [] {
        std::string flags;
        if (!ItemListCameraController::instance) return flags;
        for (bool selected : ItemListCameraController::instance->itemListBtn) {
            if (!flags.empty()) flags += ',';
            flags += selected ? '1' : '0';
        }
        return flags;
    };
}
