#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Math.h"

namespace host {

class Component;
class Engine;

// A scene node: name, active flag, layer, parent and ordered children, a local transform and a
// list of components. Nodes are owned by their parent, root nodes by the engine.
class Node {
    // Read by every ray cast and frame: kept together at the front.
    bool activeSelf = true;
    bool activeInHierarchy = false;  // true once attached to the engine under active parents
    bool destroyed = false;
    bool persistent = false;
    unsigned worldVersion = 1;

  public:
    int layer = 0;
    std::string name;

    explicit Node(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- activity
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // --- hierarchy
    Node* Parent() const { return parent; }
    size_t ChildCount() const { return children.size(); }
    Node* ChildAt(size_t i) const { return children[i].get(); }
    // Direct child by name (first match), active or not.
    Node* Child(std::string_view childName) const;
    // Descendant by a relative path "A/B/C"; "" is this node.
    Node* FindPath(std::string_view path) const;
    // Path from the root of its tree, "Room/Shelf/Tongs".
    std::string Path() const;
    Node* Root();
    // Creates a child at the end of the child list. While the children of this node are being
    // walked (a hook of its activation or destruction runs), the child joins at the end of the
    // walk; a child added to a node being destroyed is destroyed with it.
    Node* AddChild(std::string childName);
    // Moves this node under another parent (world transform is not kept). Refused, with a
    // message on standard error, while the children of the old or the new parent are walked.
    void SetParent(Node* newParent);
    Engine* GetEngine() const { return engine; }
    bool IsDestroyed() const { return destroyed; }
    bool IsPersistent() const;

    // --- transform (local)
    const Vec3& LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    const Vec3& LocalScale() const { return localScale; }
    Vec3 LocalEulerAngles() const;
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalEulerAngles(const Vec3& eulerDegrees);
    void SetLocalScale(const Vec3& s);

    // --- transform (world)
    const Mat4& WorldMatrix() const;
    const Mat4& WorldToLocalMatrix() const;
    Vec3 WorldPosition() const;
    Quat WorldRotation() const;
    void SetWorldPosition(const Vec3& p);
    Vec3 TransformPoint(const Vec3& local) const;
    // Increases whenever the world transform of this node changes.
    unsigned WorldVersion() const { return worldVersion; }

    // --- components
    template <class T>
    T* Get() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetInChildren() const {
        if (T* t = Get<T>()) return t;
        for (auto& child : children)
            if (T* t = child->GetInChildren<T>()) return t;
        return nullptr;
    }
    template <class T, class... Args>
    T* Add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return components.size(); }
    Component* ComponentAt(size_t i) const { return components[i].get(); }

  private:
    friend class Engine;
    friend class SceneLoader;

    void RefreshActive(bool parentActive);
    void MarkWorldDirty();
    void Attach(Engine* e);
    void DestroyTree();
    void CollectDepthFirst(std::vector<Node*>& out);
    // Calls fn on each child; children added meanwhile join when the outermost walk ends.
    template <class Fn>
    void WalkChildren(Fn fn);
    void TakeArrivals();
    void DropLeavers();
    bool Walking() const { return walking > 0; }

    Node* parent = nullptr;
    Engine* engine = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Node>> arrivals;  // added while the children are walked
    int walking = 0;
    bool dying = false;    // its destruction has begun
    bool leaving = false;  // destroyed while its parent's children were walked: freed after
    bool leavers = false;  // some child is leaving
    std::vector<std::unique_ptr<Component>> components;

    Vec3 localPosition{0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};
    mutable Mat4 world{1};
    mutable Mat4 worldInverse{1};
    mutable bool worldDirty = true;
    mutable bool inverseDirty = true;
};

// The node at "Root/Child/Grandchild" among these roots (roots of one name are tried in order).
Node* FindRootPath(const std::vector<std::unique_ptr<Node>>& roots, std::string_view path);

}  // namespace host
