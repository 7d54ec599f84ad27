// The reachability audit of the whole world, played along the playthrough: its verdict for every
// node and for every lock's clue must match the tables in docs/world.md, so they stay true as the
// world changes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "SceneFixture.h"
#include "SlowBuild.h"
#include "exploration/AuditBindings.h"
#include "host/ReachabilityAudit.h"

namespace {

const std::string kRepo = std::string(ESCAPEROOM_ASSETS) + "/..";

// Key column -> "ok" or "below", from the rows between a table's markers (the bar is the sixth
// column of both tables).
std::map<std::string, std::string> DocumentedVerdicts(const std::string& table, size_t key) {
    std::ifstream in(kRepo + "/docs/world.md");
    std::map<std::string, std::string> verdicts;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.find("<!-- " + table + ": start -->") != std::string::npos) inTable = true;
        if (line.find("<!-- " + table + ": end -->") != std::string::npos) break;
        if (!inTable || line.rfind("| ", 0) != 0 || line.find("| ---") == 0) continue;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(cell.substr(1, cell.size() > 1 ? cell.size() - 2 : 0));
        if (cells.size() >= 6 && cells[5] != "bar")
            verdicts[cells[key]] = cells[5] == "ok" ? "ok" : "below";
    }
    return verdicts;
}

// Every found verdict matches the documented one, and the table has no row the play missed.
void ExpectSame(const std::map<std::string, std::string>& documented,
                const std::map<std::string, std::string>& found, const char* what) {
    for (const auto& [key, verdict] : found) {
        auto it = documented.find(key);
        ASSERT_NE(it, documented.end()) << key << " is missing from the " << what;
        EXPECT_EQ(it->second, verdict) << key << " in the " << what;
    }
    for (const auto& [key, verdict] : documented)
        EXPECT_TRUE(found.count(key)) << key << " is in the " << what << " but no longer met";
}

class ReachabilityAuditTest : public SceneFixture {};

}  // namespace

TEST_F(ReachabilityAuditTest, TheWorldTablesMatchWhatAFingerAndAnEyeFindAlongThePlaythrough) {
    SKIP_GEOMETRY_IN_SLOW_BUILDS();
    const auto documented = DocumentedVerdicts("audit table", 1);
    ASSERT_GT(documented.size(), 100u) << "the table in docs/world.md is missing";
    const auto documentedClues = DocumentedVerdicts("clue table", 0);

    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("TitleScene", &error)) << error;
    host::ReachabilityAudit audit(h.engine, driver);
    BindAudit(audit);
    std::ifstream script(kRepo + "/tests/scripts/playthrough.txt");
    ASSERT_TRUE(audit.Run(script)) << err.str();

    std::map<std::string, std::string> found;
    for (const auto& row : audit.Rows()) found[row.node] = row.Passes() ? "ok" : "below";
    ExpectSame(documented, found, "node table");
    std::map<std::string, std::string> clues;
    for (const auto& row : audit.ClueRows()) clues[row.lock] = row.Passes() ? "ok" : "below";
    ExpectSame(documentedClues, clues, "clue table");
    // The safe, which no finger could reach before it had its own close-up.
    // Every tappable thing of the world within a finger's reach, the wall safe's arrows included
    // (no finger could reach them before the safe had its own close-up).
    for (const auto& [node, verdict] : found) EXPECT_EQ(verdict, "ok") << node;
    // ... and every lock's clue readable in some view along the way.
    for (const auto& [lock, verdict] : clues) EXPECT_EQ(verdict, "ok") << lock;
    for (const char* node : {"SafeLeftArrow", "SafeRightArrow"}) EXPECT_EQ(found[node], "ok");
}
