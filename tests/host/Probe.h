/*
 * Declares a test component whose hooks append "tag.Hook" to a journal common to all its
 * instances, in the order they are called. Set the tag before adding the probe to a node, as the
 * first hooks may run at once.
 */
#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"

// A component that writes every hook it receives into a shared journal.
class Probe : public host::Component {
    HOST_COMPONENT(Probe)
  public:
    static std::vector<std::string>& Journal();
    std::string tag = "p";
    int count = 0;
    host::Node* target = nullptr;
    std::vector<int> values;
    void Describe(host::Fields& f) override;
    void Awake() override { Journal().push_back(tag + ".Awake"); }
    void OnEnable() override { Journal().push_back(tag + ".OnEnable"); }
    void OnDisable() override { Journal().push_back(tag + ".OnDisable"); }
    void Start() override { Journal().push_back(tag + ".Start"); }
    void Update() override;
    void OnDestroy() override { Journal().push_back(tag + ".OnDestroy"); }
    void Hit() { Journal().push_back(tag + ".Hit"); }
    // The number follows without a separator: tag p and 3 give "p.Hit3".
    void HitWith(int n) { Journal().push_back(tag + ".Hit" + std::to_string(n)); }
    // Called from Update when set.
    std::function<void()> onUpdate;
};
