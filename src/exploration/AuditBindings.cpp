#include "exploration/AuditBindings.h"

#include "exploration/SubCamera2.h"
#include "exploration/SubCamera3.h"
#include "exploration/SubCameraController.h"
#include "host/Camera.h"
#include "host/PressHandler.h"
#include "host/ReachabilityAudit.h"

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

void BindAudit(host::ReachabilityAudit& audit) {
    audit.answersTaps = AnswersTaps;
}
