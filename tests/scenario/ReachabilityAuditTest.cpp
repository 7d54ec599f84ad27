// The reachability audit of the whole world, played along the playthrough: its verdict for every
// node must match the table in docs/world.md, so the table stays true as the world changes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "SceneFixture.h"
#include "exploration/AuditBindings.h"
#include "host/ReachabilityAudit.h"

namespace {

const std::string kRepo = std::string(ESCAPEROOM_ASSETS) + "/..";

// Node -> "ok" or "below", from the rows between the table's markers.
std::map<std::string, std::string> DocumentedVerdicts() {
    std::ifstream in(kRepo + "/docs/world.md");
    std::map<std::string, std::string> verdicts;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.find("<!-- audit table: start -->") != std::string::npos) inTable = true;
        if (line.find("<!-- audit table: end -->") != std::string::npos) break;
        if (!inTable || line.rfind("| ", 0) != 0 || line.find("| view |") == 0) continue;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(cell.substr(1, cell.size() > 1 ? cell.size() - 2 : 0));
        if (cells.size() >= 6) verdicts[cells[1]] = cells[5] == "ok" ? "ok" : "below";
    }
    return verdicts;
}

class ReachabilityAuditTest : public SceneFixture {};

}  // namespace

TEST_F(ReachabilityAuditTest, TheWorldTableMatchesWhatAFingerFindsAlongThePlaythrough) {
#if defined(__SANITIZE_ADDRESS__) || defined(ESCAPEROOM_EMULATED)
    // The table is a fact of the world's geometry, the same in every build; the sanitizer and
    // emulated builds would take many minutes to survey every view along the playthrough.
    GTEST_SKIP() << "the world table is checked by the normal build";
#endif
    const auto documented = DocumentedVerdicts();
    ASSERT_GT(documented.size(), 100u) << "the table in docs/world.md is missing";

    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("TitleScene", &error)) << error;
    host::ReachabilityAudit audit(h.engine, driver);
    BindAudit(audit);
    std::ifstream script(kRepo + "/tests/scripts/playthrough.txt");
    ASSERT_TRUE(audit.Run(script)) << err.str();

    std::map<std::string, std::string> found;
    for (const auto& row : audit.Rows()) found[row.node] = row.Passes() ? "ok" : "below";
    for (const auto& [node, verdict] : found) {
        auto it = documented.find(node);
        ASSERT_NE(it, documented.end()) << node << " is missing from the table";
        EXPECT_EQ(it->second, verdict) << node;
    }
    for (const auto& [node, verdict] : documented)
        EXPECT_TRUE(found.count(node)) << node << " is in the table but no longer met";
    // The safe, which no finger could reach before it had its own close-up.
    for (const char* node : {"SafeLeftArrow", "SafeRightArrow"}) EXPECT_EQ(found[node], "ok");
}
