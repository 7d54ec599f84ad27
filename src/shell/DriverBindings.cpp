#include "shell/DriverBindings.h"

#include "core/Game.h"
#include "core/SaveData.h"
#include "exploration/SubCamera2.h"
#include "exploration/SubCamera3.h"
#include "exploration/SubCameraController.h"
#include "host/Camera.h"
#include "host/Driver.h"
#include "host/Engine.h"
#include "host/PressHandler.h"
#include "host/ReachabilityAudit.h"
#include "inventory/ItemListCameraController.h"

namespace {

template <class Tier>
bool InRules(const std::string& name) {
    for (const TapRule<Tier>& rule : Tier::Rules())
        if (rule.node == name) return true;
    return false;
}

bool AnswersTaps(const host::Node& n) {
    if (n.Get<host::PressHandler>()) return true;
    for (size_t i = 0; i < n.ChildCount(); ++i)
        if (n.ChildAt(i)->Get<host::Camera>()) return true;
    return InRules<SubCameraController>(n.name) || InRules<SubCamera2>(n.name) ||
           InRules<SubCamera3>(n.name);
}

}  // namespace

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
    driver.selection = SelectionFlags;
}

void BindAudit(host::ReachabilityAudit& audit) {
    audit.answersTaps = AnswersTaps;
}
