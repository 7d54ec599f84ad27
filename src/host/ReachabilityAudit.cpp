#include "host/ReachabilityAudit.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <set>

#include "host/Camera.h"
#include "host/Driver.h"
#include "host/Engine.h"
#include "host/Layers.h"
#include "host/Node.h"
#include "host/Physics.h"

namespace host {

namespace {
constexpr int kSamplesPerSide = 16;  // a survey of sizes and shares, not an aim
}

bool ReachabilityAudit::Row::Passes() const {
    return std::min(hitSize.x, hitSize.y) >= kMinSide && visible >= kMinVisible;
}

ReachabilityAudit::ReachabilityAudit(Engine& e, Driver& d) : engine(e), driver(d) {}

std::string ReachabilityAudit::ViewName(const Node& camera) {
    if (camera.name.rfind("Camera", 0) == 0 && camera.Parent())
        return camera.Parent()->name + "/" + camera.name;
    return camera.name;
}

void ReachabilityAudit::SurveyShown() {
    std::set<const Node*> seen;
    FingerTap finger(engine, kSamplesPerSide);
    for (const Collider* c : engine.Colliders()) {
        const Node* n = c->GetNode();
        if (!c->IsLive() || !((kTapMask >> n->layer) & 1) || !seen.insert(n).second) continue;
        if (answersTaps && !answersTaps(*n)) continue;
        const FingerSurvey s = finger.Survey(*n);
        if (!s.camera) continue;
        Row row{ViewName(s.camera->N()), n->name, s.hitSize, s.VisibleShare(), s.coveredBy};
        auto [it, added] = rows.emplace(row.node, row);
        const Row& old = it->second;
        const bool better = row.Passes() > old.Passes() ||
                            (row.Passes() == old.Passes() &&
                             std::min(row.hitSize.x, row.hitSize.y) * row.visible >
                                 std::min(old.hitSize.x, old.hitSize.y) * old.visible);
        if (!added && better) it->second = row;
    }
}

bool ReachabilityAudit::Run(std::istream& script) {
    std::string line;
    while (std::getline(script, line)) {
        if (line.rfind("tap", 0) == 0) SurveyShown();  // tap, tap-collider, tap-at
        if (!driver.RunLine(line)) return false;
    }
    SurveyShown();
    return true;
}

std::vector<ReachabilityAudit::Row> ReachabilityAudit::Rows() const {
    std::vector<Row> out;
    for (const auto& [key, row] : rows) out.push_back(row);
    return out;
}

void ReachabilityAudit::PrintTable(const std::vector<Row>& list, std::ostream& out) {
    out << "| view | node | hit area (px) | visible | covered by | bar |\n"
        << "|---|---|---|---|---|---|\n";
    for (const Row& r : list) {
        char size[48], share[16];
        std::snprintf(size, sizeof size, "%.0f x %.0f", r.hitSize.x, r.hitSize.y);
        std::snprintf(share, sizeof share, "%.0f %%", r.visible * 100);
        out << "| " << r.view << " | " << r.node << " | " << size << " | " << share << " | "
            << r.coveredBy << " | " << (r.Passes() ? "ok" : "**below**") << " |\n";
    }
}

}  // namespace host
