#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Sequence.h"

namespace host {

class Node;
class Engine;
class Fields;

// Base of every behaviour. The engine calls the hooks at fixed moments:
//  Awake     when the component's node first becomes active in the hierarchy (at load for
//            nodes that start active, otherwise at their first activation)
//  OnEnable  every time the component becomes live (node active in hierarchy and enabled)
//  OnDisable every time it stops being live
//  Start     once, before its first Update
//  Update    every frame while live
//  OnDestroy when its node is destroyed (or its scene unloaded)
class Component {
  public:
    virtual ~Component();

    virtual const char* TypeName() const = 0;
    // Describes the serialized fields (in declaration order) and the handlers of this component.
    virtual void Describe(Fields& f);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { wantsUpdate = false; }
    virtual void OnDestroy() {}
    // Called by the scene loader once the scene has set the fields; a fault of the scene as
    // "field: why", empty when there is none.
    virtual std::string FieldsLoaded() { return {}; }

    Node* GetNode() const { return node; }
    Node& N() const { return *node; }
    Engine& GetEngine() const;
    bool Enabled() const { return enabled; }
    void SetEnabled(bool e);
    // Enabled and its node active in the hierarchy (kept by the engine as both change).
    bool IsLive() const { return live; }

    // --- timed sequences owned by this component (stopped when the node becomes inactive or
    // is destroyed). The name appears in the log as Type.Name.
    void StartSequence(const std::string& name, Sequence sequence);
    void StopAllSequences();
    int RunningSequences() const;

    // --- calls scheduled by name; cancelled when the component is destroyed.
    void Invoke(const std::string& name, double delay, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

  protected:
    Component() = default;
    // Called when added to a node (registries of colliders, cameras, canvases ...).
    virtual void OnAttached() {}
    virtual void OnDetached() {}

  private:
    friend class Node;
    friend class Engine;
    Node* node = nullptr;
    bool enabled = true;
    // Engine bookkeeping.
    bool awoken = false;
    bool started = false;
    bool wantsUpdate = true;
    bool live = false;
    std::shared_ptr<bool> aliveToken = std::make_shared<bool>(true);
    std::vector<std::shared_ptr<SequenceState>> sequences;
};

}  // namespace host

// Inside a component class: the type name used by scene files and the log.
#define HOST_COMPONENT(T)                        \
  public:                                        \
    static constexpr const char* kTypeName = #T; \
    const char* TypeName() const override {      \
        return kTypeName;                        \
    }
