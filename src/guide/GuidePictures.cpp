/*
 * Turns the JSON table of guide pictures into one StepPictures per step. Load reads the file and
 * hands its text to Parse, which checks the table's names against the chain and then reads each
 * step's row through ReadRow. Faults are joined into one message, so a bad row doesn't stop the
 * rows after it from being read. Game keeps a single table for the whole run.
 */
#include "guide/GuidePictures.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "host/FileRead.h"
#include "host/PictureCatalog.h"

namespace {

using nlohmann::json;

bool ReadHint(const json& j, std::vector<std::string>& out) {
    if (!j.is_array() || j.empty()) return false;
    for (const json& name : j) {
        if (!name.is_string()) return false;
        out.push_back(name.get<std::string>());
    }
    return true;
}

bool ReadMarker(const json& j, std::optional<MarkerRect>& out) {
    // The entry still has the picture's name at index 0, so size 1 means no marker and size 6
    // means the kind and four numbers. ["a", "F", 200, 400, 169, -30] gives width 200, height 400,
    // x 169, y -30 and fixed true.
    if (j.size() == 1) return true;
    if (j.size() != 6 || !j[1].is_string()) return false;
    const std::string kind = j[1].get<std::string>();
    if (kind != "M" && kind != "F") return false;
    for (size_t i = 2; i < 6; ++i)
        if (!j[i].is_number()) return false;
    out = MarkerRect{j[2].get<float>(), j[3].get<float>(), j[4].get<float>(), j[5].get<float>(),
                     kind == "F"};
    return true;
}

bool ReadAnswer(const json& j, std::vector<AnswerPicture>& out) {
    if (!j.is_array() || j.empty()) return false;
    for (const json& entry : j) {
        if (!entry.is_array() || entry.empty() || !entry[0].is_string()) return false;
        AnswerPicture p{entry[0].get<std::string>(), std::nullopt};
        if (!ReadMarker(entry, p.marker)) return false;
        out.push_back(std::move(p));
    }
    return true;
}

// The fault of a row, empty when it reads.
std::string ReadRow(const json& j, StepPictures& out) {
    if (!j.is_object()) return "is not an object";
    if (!j.contains("hint") || !ReadHint(j["hint"], out.hint))
        return "needs \"hint\": a list of one or more picture names";
    if (!j.contains("answer") || !ReadAnswer(j["answer"], out.answer))
        return "needs \"answer\": a list of one or more [name] or [name, \"M\" or \"F\", width, "
               "height, x, y]";
    return {};
}

bool IsStep(const std::string& name) {
    for (const ChainStep& row : ProgressionChain::Steps())
        if (name == row.name) return true;
    return false;
}

void Add(std::string& error, const std::string& fault) {
    error += (error.empty() ? "" : "; ") + fault;
}

}  // namespace

bool GuidePictures::Load(const std::string& file, std::string& error) {
    std::string text;
    if (!host::ReadGameFile(file, text, error)) return false;
    if (Parse(text, error)) return true;
    error = file + ": " + error;
    return false;
}

bool GuidePictures::Parse(const std::string& text, std::string& error) {
    // The flags turn exceptions off and let comments in the text through; malformed text then
    // gives a discarded value, which the check below catches.
    const json j = json::parse(text, nullptr, false, true);
    const auto table = j.is_object() ? j.find(kStepsKey) : j.end();
    if (j.is_discarded() || !j.is_object() || table == j.end() || !table->is_object()) {
        error = "no \"" + std::string(kStepsKey) + "\" object";
        return false;
    }
    for (const auto& [name, row] : table->items())
        if (!IsStep(name)) Add(error, "\"" + name + "\" is no step");
    for (const ChainStep& row : ProgressionChain::Steps()) {
        StepPictures& out = steps[static_cast<int>(row.step)];
        // ReadHint and ReadAnswer append, so the row has to be emptied first, also when Parse runs
        // again on the same table.
        out = {};
        const auto found = table->find(row.name);
        const std::string fault = found == table->end() ? "is missing" : ReadRow(*found, out);
        if (!fault.empty()) {
            // The hint may already be stored when the answer fails; clearing both leaves a faulty
            // row wholly empty.
            out = {};
            Add(error, std::string("step \"") + row.name + "\" " + fault);
        }
    }
    // Add appends to error, so the caller must pass it in empty for a good table to give true.
    return error.empty();
}

const GuidePictures& GuidePictures::Game() {
    static const GuidePictures table = [] {
        GuidePictures t;
        std::string error;
        if (!t.Load(std::string(ESCAPEROOM_ASSETS) + "/pictures.json", error))
            std::cerr << "guide pictures: " << error << "\n";
        return t;
    }();
    return table;
}
