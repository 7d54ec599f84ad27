/*
 * Runs a queue whose front line is the one on screen. Show adds at the back, Update drops the
 * front when its time is over, and Present displays the new front, or hides everything, and
 * restarts the clock.
 */
#include "ui/Toast.h"

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Fields.h"
#include "host/Node.h"

void Toast::Describe(host::Fields& f) {
    f("banner", banner);
    f("text", text);
    f("marks", marks);
    f("seconds", seconds);
}

void Toast::Awake() {
    Present();
}

void Toast::Update() {
    // A line with others waiting behind it stays half as long, so the news keeps up with play.
    const double stay = lines.size() > 1 ? seconds * 0.5 : seconds;
    // The stay is worked out anew at each update: a line up for 1.5 of its 2.2 seconds goes as
    // soon as a second one waits, its stay now being 1.1.
    if (lines.empty() || GetEngine().Time() - shownAt < stay) return;
    lines.pop_front();
    Present();
}

void Toast::Show(const std::string& line, std::optional<int> mark) {
    if (line.empty()) return;
    lines.push_back({line, mark});
    // Presenting again for a line that has to wait would restart the clock of the one that is up.
    if (lines.size() == 1) Present();
}

std::string Toast::Current() const {
    return lines.empty() ? std::string() : lines.front().text;
}

void Toast::Present() {
    shownAt = GetEngine().Time();
    const Line* up = lines.empty() ? nullptr : &lines.front();
    if (banner) banner->SetActive(up != nullptr);
    if (text) text->SetText(up ? up->text : std::string());
    // A line without a mark, or with an index outside the list, leaves all marks hidden.
    for (size_t k = 0; k < marks.size(); ++k)
        if (marks[k]) marks[k]->SetActive(up && up->mark == static_cast<int>(k));
}

HOST_REGISTER_COMPONENT(Toast);
