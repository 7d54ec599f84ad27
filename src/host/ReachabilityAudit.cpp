/*
 * Plays a driver script while measuring how well tappable nodes and clue marks show on screen. Run
 * calls SurveyShown before tap and press lines and once at the end; each survey merges its
 * measurements into two maps, one by node name and one by lock and mark, which keep the best
 * sighting so far. Rows and ClueRows then turn the maps into lists for the two table printers, so
 * they are read after Run.
 */
#include "host/ReachabilityAudit.h"

#include <cstdio>
#include <istream>
#include <limits>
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
    // rfind with position 0 tests the prefix: "Camera2" under "Safe" becomes "Safe/Camera2", while
    // "SafeCamera" stays as it is.
    if (camera.name.rfind("Camera", 0) == 0 && camera.Parent())
        return camera.Parent()->name + "/" + camera.name;
    return camera.name;
}

void ReachabilityAudit::SurveyShown() {
    std::set<const Node*> seen;
    FingerTap finger(engine, kSamplesPerSide);
    for (const Collider* c : engine.Colliders()) {
        const Node* n = c->GetNode();
        // The insert comes last, so a dead or off-layer collider does not use up its node's one
        // survey.
        if (!c->IsLive() || !((kTapMask >> n->layer) & 1) || !seen.insert(n).second) continue;
        if (answersTaps && !answersTaps(*n)) continue;
        const FingerSurvey s = finger.Survey(*n);
        if (!s.camera) continue;
        Row row{ViewName(s.camera->N()), n->name, s.hitSize, s.VisibleShare(), s.coveredBy};
        auto [it, added] = rows.emplace(row.node, row);
        const Row& old = it->second;
        // A passing view beats a failing one; only between equals does smaller side times share
        // decide. So 100 x 110 at 0.7 (score 70) replaces 300 x 300 at 0.5 (score 150), which
        // fails on its share.
        const bool better = row.Passes() > old.Passes() ||
                            (row.Passes() == old.Passes() &&
                             std::min(row.hitSize.x, row.hitSize.y) * row.visible >
                                 std::min(old.hitSize.x, old.hitSize.y) * old.visible);
        if (!added && better) it->second = row;
    }
    LookForClues(finger);
}

void ReachabilityAudit::LookForClues(FingerTap& finger) {
    for (const Clue& clue : clues)
        for (const ClueMark& mark : clue.marks) {
            // Creates the entry with size 0, which here means not seen yet.
            SeenMark& best = marksSeen[{clue.lock, mark.name}];
            std::vector<const Node*> parts;
            for (const std::string& path : mark.paths) {
                const Node* n = engine.FindPath(path);
                if (!n) {
                    if (!best.size) best.view = "(no node " + path + ")";
                    break;
                }
                parts.push_back(n);
            }
            // A missing node cut the list short, so the mark is not measured from a part of its
            // paths.
            if (parts.size() < mark.paths.size()) continue;
            if (!best.size) best.view.clear();  // the node is there: at worst it was not seen
            const MarkSighting seen = finger.Look(parts);
            if (seen.camera && seen.size > best.size)
                best = {seen.size, ViewName(seen.camera->N())};
        }
}

bool ReachabilityAudit::Run(std::istream& script) {
    std::string line;
    while (std::getline(script, line)) {
        // Before every tap and press: a view opened only to be read (a clue's close-up) is left
        // with the back button, and is surveyed then.
        if (line.rfind("tap", 0) == 0 || line.rfind("press", 0) == 0) SurveyShown();
        // A failing line ends the run without the last survey; the rows gathered so far remain.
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

std::vector<ReachabilityAudit::ClueRow> ReachabilityAudit::ClueRows() const {
    std::vector<ClueRow> out;
    for (const Clue& clue : clues) {
        // Starting from the largest float lets the first mark replace it; after that a tie keeps
        // the earlier mark.
        ClueRow row{clue.lock, "", "", clue.marks.size(), std::numeric_limits<float>::max()};
        for (const ClueMark& mark : clue.marks) {
            auto it = marksSeen.find({clue.lock, mark.name});
            const SeenMark seen = it == marksSeen.end() ? SeenMark{} : it->second;
            if (seen.size < row.size) {
                row.mark = mark.name;
                row.view = seen.view;
                row.size = seen.size;
            }
        }
        // Without marks the size would still be the largest float and pass the bar.
        if (clue.marks.empty()) row.size = 0;
        out.push_back(row);
    }
    return out;
}

void ReachabilityAudit::PrintClueTable(const std::vector<ClueRow>& list, std::ostream& out) {
    out << "| lock | marks | smallest mark | seen best in | size (px) | bar |\n"
        << "|---|---|---|---|---|---|\n";
    for (const ClueRow& r : list) {
        char size[16];
        std::snprintf(size, sizeof size, "%.0f", r.size);
        out << "| " << r.lock << " | " << r.marks << " | " << r.mark << " | "
            << (r.view.empty() ? "not seen" : r.view) << " | " << size << " | "
            << (r.Passes() ? "ok" : "**below**") << " |\n";
    }
}

void ReachabilityAudit::PrintTable(const std::vector<Row>& list, std::ostream& out) {
    out << "| view | node | hit area (px) | visible | covered by | bar |\n"
        << "|---|---|---|---|---|---|\n";
    for (const Row& r : list) {
        char size[48], share[16];
        std::snprintf(size, sizeof size, "%.0f x %.0f", r.hitSize.x, r.hitSize.y);
        // Rounded for reading only: a share of 0.597 prints as 60 % and still fails, since Passes
        // uses the exact value.
        std::snprintf(share, sizeof share, "%.0f %%", r.visible * 100);
        out << "| " << r.view << " | " << r.node << " | " << size << " | " << share << " | "
            << r.coveredBy << " | " << (r.Passes() ? "ok" : "**below**") << " |\n";
    }
}

}  // namespace host
