/*
 * Connects the driver's field access to SaveData by name and sets a hook that logs to the engine.
 */
#include "shell/DriverBindings.h"

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/Driver.h"
#include "host/Engine.h"

void BindDriver(host::Driver& driver) {
    SaveData::onSaved = [] {
        if (host::Engine::HasCurrent()) host::Engine::Current().Log("save", "");
    };
    driver.getField = [](const std::string& name) { return SaveData::Instance().GetField(name); };
    driver.setField = [](const std::string& name, const std::string& value) {
        // A rejected field returns before Save, so the record is not written.
        if (!SaveData::Instance().SetField(name, value)) return false;
        SaveData::Instance().Save();
        return true;
    };
    driver.selection = SelectionFlags;
}
