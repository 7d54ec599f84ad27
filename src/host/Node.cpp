/*
 * Keeps a tree of owned nodes whose activity, lifetime and world transforms follow from their
 * ancestors. Activity changes run down the tree through RefreshActive, which calls component hooks
 * on the node before it visits the children. Hooks may change the tree in turn, so WalkChildren
 * holds back additions and removals until its outermost walk ends. Attaching to an engine comes
 * before activation, and until then only the node's own flags are recorded. World matrices are
 * computed on demand and cached, and a transform change marks the subtree's caches stale.
 */
#include "host/Node.h"

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "host/Component.h"
#include "host/Engine.h"

namespace host {

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() = default;

template <class Fn>
void Node::WalkChildren(Fn fn) {
    // A count rather than a flag, because a hook can start a second walk of the same children.
    // Only the outermost walk may erase or append, or the indices of the outer loops would shift.
    ++walking;
    for (size_t i = 0; i < children.size(); ++i) fn(*children[i]);
    if (--walking > 0) return;
    if (leavers) DropLeavers();
    if (!arrivals.empty()) TakeArrivals();
}

void Node::DropLeavers() {
    leavers = false;
    std::erase_if(children, [](const std::unique_ptr<Node>& c) { return c->leaving; });
}

void Node::TakeArrivals() {
    // The list is emptied before any hook runs, since a hook can start and finish another walk
    // here, which would otherwise take the same arrivals again.
    std::vector<std::unique_ptr<Node>> batch = std::move(arrivals);
    arrivals.clear();
    for (auto& child : batch) {
        Node* c = child.get();
        children.push_back(std::move(child));
        if (!engine) continue;
        c->Attach(engine);
        // The walk that just ended may have been the one in DestroyTree, so a late child is
        // destroyed instead of activated.
        if (destroyed || dying) {
            c->DestroyTree();
        } else {
            c->RefreshActive(activeInHierarchy);
        }
    }
}

// ---------------------------------------------------------------- activity

void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    if (!engine) return;
    // A root has no parent to hide it, so it counts as being under an active one.
    RefreshActive(parent ? parent->activeInHierarchy : true);
}

// Brings the node and its subtree in line with the parent's state. If the effective state is
// unchanged the subtree is skipped, as nothing below can differ. The new state is stored before
// the hooks run, so a hook that calls SetActive compares against it.
void Node::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf && !destroyed;
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    if (engine) engine->MarkUpdateListDirty();
    // Indexed because a hook may add components and reallocate the list. One added this way has
    // already been started by AddComponent, and its awoken and live flags keep it from starting
    // twice here.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (now) {
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
            }
            if (!activeInHierarchy) return;  // Awake hid this node again
            if (c->enabled && !c->live) {
                c->live = true;
                c->OnEnable();
            }
        } else {
            if (c->live) {
                c->live = false;
                c->OnDisable();
            }
            c->StopAllSequences();
        }
        if (activeInHierarchy != now) return;  // a hook flipped this node; it has been handled
    }
    // The field is read afresh for each child, so if one child's hook flips this node, the
    // remaining children get the newer state.
    WalkChildren([this](Node& child) { child.RefreshActive(activeInHierarchy); });
}

bool Node::IsPersistent() const {
    const Node* n = this;
    while (n->parent) n = n->parent;
    return n->persistent;
}

// ---------------------------------------------------------------- hierarchy

Node* Node::Child(std::string_view childName) const {
    for (auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Follows the first child of each name and does not go back to try a sibling of the same name.
// "A/B" looks up A, then B in it; a missing step gives null.
Node* Node::FindPath(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        n = n->Child(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

std::string Node::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent) n = n->parent;
    return n;
}

Node* Node::AddChild(std::string childName) {
    auto made = std::make_unique<Node>(std::move(childName));
    Node* child = made.get();
    child->parent = this;
    // The parent link is already set, so Path and world transforms work on a waiting child, but
    // ChildCount and Child do not see it yet.
    if (Walking()) {
        arrivals.push_back(std::move(made));
        return child;
    }
    children.push_back(std::move(made));
    if (engine) {
        child->Attach(engine);
        child->RefreshActive(activeInHierarchy);
    }
    return child;
}

void Node::SetParent(Node* newParent) {
    if (!parent || !newParent || newParent == parent) return;
    if (parent->Walking() || newParent->Walking()) {
        std::fprintf(stderr,
                     "engine: \"%s\" not moved under \"%s\": a node's children are being walked\n",
                     Path().c_str(), newParent->Path().c_str());
        return;
    }
    std::unique_ptr<Node> self;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken out before the erase; erasing a filled slot would delete this
            // node.
            self = std::move(*it);
            parent->children.erase(it);
            break;
        }
    }
    newParent->children.push_back(std::move(self));
    parent = newParent;
    MarkWorldDirty();
    if (engine) {
        engine->MarkUpdateListDirty();
        RefreshActive(parent->activeInHierarchy);
    }
}

void Node::Attach(Engine* e) {
    engine = e;
    for (auto& c : components) c->OnAttached();
    for (auto& child : children) child->Attach(e);
}

// Runs from the top down: disable, then OnDestroy, then the children, then OnDetached. The dying
// flag stops a hook from starting the destruction again, while IsDestroyed stays false until the
// end.
void Node::DestroyTree() {
    if (destroyed || dying) return;
    dying = true;
    for (auto& c : components) {
        if (c->live) {
            c->live = false;
            c->OnDisable();
        }
        c->StopAllSequences();
    }
    // A component that was never active had no Awake, so it gets no OnDestroy.
    for (auto& c : components)
        if (c->awoken) c->OnDestroy();
    WalkChildren([](Node& child) { child.DestroyTree(); });
    for (auto& c : components) c->OnDetached();
    destroyed = true;
    activeInHierarchy = false;
    if (engine) engine->OnNodeDestroyed(this);
}

void Node::CollectDepthFirst(std::vector<Node*>& out) {
    out.push_back(this);
    for (auto& child : children) child->CollectDepthFirst(out);
}

// ---------------------------------------------------------------- components

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node = this;
    components.push_back(std::move(component));
    if (engine) {
        c->OnAttached();
        engine->MarkUpdateListDirty();
        // On an inactive node the component waits, and RefreshActive wakes it at the first
        // activation.
        if (activeInHierarchy) {
            c->awoken = true;
            c->Awake();
            // Awake may have hidden the node or already brought the component live, so both are
            // checked again.
            if (c->enabled && activeInHierarchy && !c->live) {
                c->live = true;
                c->OnEnable();
            }
        }
    }
    return c;
}

// ---------------------------------------------------------------- transform

Vec3 Node::LocalEulerAngles() const {
    return EulerFromQuat(localRotation);
}

void Node::SetLocalPosition(const Vec3& p) {
    localPosition = p;
    MarkWorldDirty();
}

void Node::SetLocalRotation(const Quat& q) {
    localRotation = glm::normalize(q);
    MarkWorldDirty();
}

void Node::SetLocalEulerAngles(const Vec3& e) {
    SetLocalRotation(QuatFromEuler(e));
}

void Node::SetLocalScale(const Vec3& s) {
    localScale = s;
    MarkWorldDirty();
}

void Node::MarkWorldDirty() {
    // Computing a matrix computes the parent's first, so a clean node has clean ancestors and
    // marking can stop at a dirty one. Two moves with no read between them therefore raise the
    // version once.
    if (worldDirty) return;  // descendants are dirty already
    worldDirty = true;
    inverseDirty = true;
    ++worldVersion;
    for (auto& c : children) c->MarkWorldDirty();
}

const Mat4& Node::WorldMatrix() const {
    if (worldDirty) {
        Mat4 local = glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                     glm::scale(Mat4(1), localScale);
        world = parent ? parent->WorldMatrix() * local : local;
        worldDirty = false;
    }
    return world;
}

const Mat4& Node::WorldToLocalMatrix() const {
    const Mat4& w = WorldMatrix();
    // Cached separately, so the cost of inverting is paid only by callers that need it.
    // WorldMatrix must run first, as the inverse is taken from its result.
    if (inverseDirty) {
        worldInverse = glm::inverse(w);
        inverseDirty = false;
    }
    return worldInverse;
}

Vec3 Node::WorldPosition() const {
    return Vec3(WorldMatrix()[3]);
}

Quat Node::WorldRotation() const {
    // Multiplies the rotations alone, so scale in the ancestors does not enter.
    return parent ? parent->WorldRotation() * localRotation : localRotation;
}

void Node::SetWorldPosition(const Vec3& p) {
    SetLocalPosition(parent ? Vec3(parent->WorldToLocalMatrix() * Vec4(p, 1)) : p);
}

Vec3 Node::TransformPoint(const Vec3& local) const {
    return Vec3(WorldMatrix() * Vec4(local, 1));
}

Node* FindRootPath(const std::vector<std::unique_ptr<Node>>& roots, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->name != rootName) continue;
        if (slash == std::string_view::npos) return r.get();
        // A root lacking the rest of the path does not end the search; the next root of that name
        // is tried.
        if (Node* n = r->FindPath(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

}  // namespace host
