#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "host/Driver.h"
#include "host/EventSystem.h"
#include "host/Fields.h"
#include "host/HeadlessHost.h"
#include "host/Node.h"
#include "host/UI.h"
#include "inventory/ItemListCameraController.h"
#include "shell/AwakeScript.h"
#include "shell/DriverBindings.h"

// The node fields of the item list, by name (plain node fields only, not arrays).
inline std::map<std::string, host::Node**> NodeFieldsOf(ItemListCameraController& list) {
    std::map<std::string, host::Node**> fields;
    host::Fields f(
        [&](const host::FieldRef& ref) {
            if (ref.kind == host::FieldKind::NodeRef)
                fields[ref.name] = static_cast<host::Node**>(ref.ptr);
        },
        nullptr);
    list.Describe(f);
    return fields;
}

inline bool IsDisplayField(const std::string& name) {
    return name.rfind("Item_", 0) == 0;
}

// A small main scene around the item list: the shared AwakeScript with its three buttons and the
// UI event system, the five slot buttons on a canvas with their highlights, the item close-up
// with its text and panel, one node per world field (each with a child "Part") and a fresh
// progress record in a temporary data folder. Every display node starts shown.
class ItemListFixture : public ::testing::Test {
  protected:
    host::HeadlessHost h;
    std::filesystem::path root;
    ItemListCameraController* list = nullptr;
    host::EventSystem* events = nullptr;
    host::Node* back = nullptr;
    host::Node* left = nullptr;
    host::Node* right = nullptr;
    host::Node* zoom = nullptr;
    host::Text* text = nullptr;
    host::Image* panel = nullptr;
    std::ostringstream driverOut, driverErr;
    host::Driver driver{h.engine, driverOut, driverErr};

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "items-XXXXXX").string();
        root = mkdtemp(pattern.data());
        h.platform.dataPath = (root / "data").string();
        SaveData::Unload();
        BindDriver(driver);
        Build();
    }

    void TearDown() override {
        SaveData::Unload();
        std::filesystem::remove_all(root);
    }

    SaveData& Record() { return SaveData::Instance(); }

    void Build() {
        host::Node* shared = h.engine.CreateNode("AwakeScript");
        events = h.engine.CreateNode("EventSystem")->Add<host::EventSystem>();
        auto* awake = shared->Add<AwakeScript>();
        awake->eventsystem = events;
        awake->backButton = (back = shared->AddChild("BackButton"))->Add<host::Button>();
        awake->leftButton = (left = shared->AddChild("LeftButton"))->Add<host::Button>();
        awake->rightButton = (right = shared->AddChild("RightButton"))->Add<host::Button>();

        list = h.engine.CreateNode("ItemList")->Add<ItemListCameraController>();
        host::Node* world = h.engine.CreateNode("World");
        host::Node* models = h.engine.CreateNode("ItemModels");
        for (auto& [name, slot] : NodeFieldsOf(*list)) {
            host::Node* parent = IsDisplayField(name) ? models : world;
            if (name == "FuseBoxDoor") parent = world->AddChild("FuseBoxLeaf");
            *slot = parent->AddChild(name);
            (*slot)->AddChild("Part");
        }
        for (int i = 0; i < 3; ++i) list->SetLadder.push_back(world->AddChild("SetLadder"));
        for (int i = 0; i < 6; ++i) {
            list->Barrels.push_back(world->AddChild("Barrel" + std::to_string(i)));
            list->Barrels.back()->AddChild("Contents");
        }
        zoom = list->itemZoomCamera = h.engine.CreateNode("itemZoomCamera");
        zoom->SetActive(false);
        host::Node* texts = h.engine.CreateNode("ItemTexts");
        text = list->itemText = texts->AddChild("itemText")->Add<host::Text>();
        panel = list->underButtonPanelB = texts->AddChild("underButtonPanelB")->Add<host::Image>();
        BuildStrip();
    }

    // The five slot buttons across the bottom of a canvas, each with its highlight.
    void BuildStrip() {
        host::Node* canvas = h.engine.CreateNode("Strip");
        canvas->Add<host::Canvas>();
        list->Select.clear();
        for (int k = 0; k < 5; ++k) {
            host::Node* button = canvas->AddChild("ItemListBtn (" + std::to_string(k) + ")");
            auto* rt = button->Add<host::RectTransform>();
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->pivot = {0, 0};
            rt->anchoredPosition = {216.0f * k, 0};
            rt->sizeDelta = {216, 216};
            button->Add<host::Image>();
            button->Add<host::Button>();
            list->Select.push_back(button->AddChild("Select"));
        }
    }

    // Names of the display nodes that are shown.
    std::set<std::string> ShownModels() {
        std::set<std::string> shown;
        for (auto& [name, slot] : NodeFieldsOf(*list))
            if (IsDisplayField(name) && (*slot)->ActiveSelf()) shown.insert(name);
        return shown;
    }

    bool Press(int slot) {
        return driver.RunLine("press ItemListBtn (" + std::to_string(slot) + ")");
    }

    std::string Selection() {
        driverOut.str("");
        driver.RunLine("print selection");
        return driverOut.str();
    }
};
