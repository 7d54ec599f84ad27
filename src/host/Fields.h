/*
 * Lets a component expose its members and methods by name without the reader knowing the
 * component's type. Describe passes each member to a Fields visitor, which erases its type into a
 * FieldRef (name, kind, untyped address) and hands it to the field sink; methods go to a second
 * sink as callables taking an int. References to components also carry a ComponentAdapter, a table
 * of functions that restores the concrete type when the slot is looked up, written or read.
 */
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "host/Math.h"

namespace host {

class Node;
class Component;
class Material;
struct AnimationCurve;

// A handler wired by a scene: a method of a component on a target node, with an optional
// integer argument ("target": "path", "method": "ChangeColor", "arg": 2).
struct Handler {
    Node* target = nullptr;
    std::string method;
    int arg = 0;
    // Firing the handler runs this alone: target, method and arg have no effect unless the
    // callable was built from them. While it is empty, firing does nothing.
    std::function<void()> call;
    void operator()() const {
        if (call) call();
    }
};
using Handlers = std::vector<Handler>;

// The kind is the sole record of what FieldRef::ptr points at, so a sink must cast to exactly the
// type that the matching Fields overload took. A new kind needs an overload below as well.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    NodeRef,
    ComponentRef,
    MaterialRef,
    Curve,
    HandlerList,
    IntArray,
    FloatArray,
    BoolArray,
    StringArray,
    Vec3Array,
    NodeArray,
    ComponentArray,
    MaterialArray,
};

// How a component reference field finds and stores its component.
struct ComponentAdapter {
    // Both kinds of slot share this table, so the caller must pass the slot type the table was
    // made for: the casts inside are unchecked.
    const char* typeName;
    Component* (*find)(Node*);
    void (*set)(void* slot, Component*);      // slot is T** (ComponentRef) or vector<T*>* (array)
    Component* (*get)(void* slot, size_t i);  // element i (arrays) or the reference
    size_t (*size)(void* slot);
    void (*clear)(void* slot);
};

// ptr is the address of the component's own member, so writes through it change the component
// directly and it is valid only as long as the component lives. adapter stays null except for
// ComponentRef and ComponentArray.
struct FieldRef {
    const char* name;
    FieldKind kind;
    void* ptr;
    const ComponentAdapter* adapter = nullptr;
};

template <class T>
const ComponentAdapter* AdapterFor() {
    // One table per T, built on first use and kept until the program ends, so a FieldRef can hold
    // its address. A single reference reports size 1 even when null, and get ignores the index; a
    // loop over size() therefore has to expect a null element. Setting a component that is not a T
    // stores null.
    static const ComponentAdapter a{
        T::kTypeName,
        [](Node* n) -> Component* { return FindComponent<T>(n); },
        [](void* slot, Component* c) { *static_cast<T**>(slot) = dynamic_cast<T*>(c); },
        [](void* slot, size_t) -> Component* { return *static_cast<T**>(slot); },
        [](void*) -> size_t { return 1; },
        [](void* slot) { *static_cast<T**>(slot) = nullptr; },
    };
    return &a;
}

template <class T>
const ComponentAdapter* ArrayAdapterFor() {
    static const ComponentAdapter a{
        T::kTypeName,
        [](Node* n) -> Component* { return FindComponent<T>(n); },
        [](void* slot, Component* c) {
            // Here set appends rather than replaces, so refilling an array starts with clear. A
            // component of another type is appended as null: setting three components, the second
            // of the wrong type, gives size 3 with a null at index 1.
            static_cast<std::vector<T*>*>(slot)->push_back(dynamic_cast<T*>(c));
        },
        [](void* slot, size_t i) -> Component* {
            // The index is not checked; it must be below size().
            return (*static_cast<std::vector<T*>*>(slot))[i];
        },
        [](void* slot) -> size_t { return static_cast<std::vector<T*>*>(slot)->size(); },
        [](void* slot) { static_cast<std::vector<T*>*>(slot)->clear(); },
    };
    return &a;
}

// Declared in a way that avoids including Node.h here.
template <class T>
Component* FindComponent(Node* n);

// The field visitor a component's Describe is called with:
//   void Describe(Fields& f) override { f("door", door); f("speed", speed);
//                                       f.Method("ChangeColor", [this] { ChangeColor(); }); }
class Fields {
  public:
    using FieldSink = std::function<void(const FieldRef&)>;
    using MethodSink = std::function<void(const char*, std::function<void(int)>)>;
    // Either sink may be empty, and the calls meant for it are then skipped, so one Describe can
    // serve a caller that wants just fields or just methods.
    Fields(FieldSink fields, MethodSink methods)
        : fieldSink(std::move(fields)), methodSink(std::move(methods)) {}

    void operator()(const char* n, int& v) { Emit(n, FieldKind::Int, &v); }
    void operator()(const char* n, float& v) { Emit(n, FieldKind::Float, &v); }
    void operator()(const char* n, bool& v) { Emit(n, FieldKind::Bool, &v); }
    void operator()(const char* n, std::string& v) { Emit(n, FieldKind::String, &v); }
    void operator()(const char* n, Vec2& v) { Emit(n, FieldKind::Vec2, &v); }
    void operator()(const char* n, Vec3& v) { Emit(n, FieldKind::Vec3, &v); }
    void operator()(const char* n, Color& v) { Emit(n, FieldKind::Color, &v); }
    void operator()(const char* n, Node*& v) { Emit(n, FieldKind::NodeRef, &v); }
    void operator()(const char* n, Material*& v) { Emit(n, FieldKind::MaterialRef, &v); }
    void operator()(const char* n, AnimationCurve& v) { Emit(n, FieldKind::Curve, &v); }
    void operator()(const char* n, Handlers& v) { Emit(n, FieldKind::HandlerList, &v); }
    void operator()(const char* n, std::vector<int>& v) { Emit(n, FieldKind::IntArray, &v); }
    void operator()(const char* n, std::vector<float>& v) { Emit(n, FieldKind::FloatArray, &v); }
    void operator()(const char* n, std::vector<bool>& v) { Emit(n, FieldKind::BoolArray, &v); }
    void operator()(const char* n, std::vector<std::string>& v) {
        Emit(n, FieldKind::StringArray, &v);
    }
    void operator()(const char* n, std::vector<Vec3>& v) { Emit(n, FieldKind::Vec3Array, &v); }
    void operator()(const char* n, std::vector<Node*>& v) { Emit(n, FieldKind::NodeArray, &v); }
    void operator()(const char* n, std::vector<Material*>& v) {
        Emit(n, FieldKind::MaterialArray, &v);
    }
    // Takes part only for pointers to Component types; Node and Material pointers have their own
    // overloads above. T must be a complete type where Describe is compiled, since the base class
    // test needs its definition.
    template <class T, std::enable_if_t<std::is_base_of_v<Component, T>, int> = 0>
    void operator()(const char* n, T*& v) {
        if (fieldSink) fieldSink(FieldRef{n, FieldKind::ComponentRef, &v, AdapterFor<T>()});
    }
    template <class T, std::enable_if_t<std::is_base_of_v<Component, T>, int> = 0>
    void operator()(const char* n, std::vector<T*>& v) {
        if (fieldSink) fieldSink(FieldRef{n, FieldKind::ComponentArray, &v, ArrayAdapterFor<T>()});
    }

    // A public handler that scene buttons and presses can call.
    void Method(const char* name, std::function<void()> fn) {
        // Gives both forms of Method one signature: the integer is dropped, so a handler wired
        // with arg 2 to a method without parameters simply calls it.
        if (methodSink) methodSink(name, [fn = std::move(fn)](int) { fn(); });
    }
    void Method(const char* name, std::function<void(int)> fn) {
        if (methodSink) methodSink(name, std::move(fn));
    }

  private:
    void Emit(const char* n, FieldKind k, void* p) {
        if (fieldSink) fieldSink(FieldRef{n, k, p});
    }
    FieldSink fieldSink;
    MethodSink methodSink;
};

}  // namespace host

#include "host/Node.h"

namespace host {
// Defined after Node.h is included because calling Get needs the whole Node class. A null node
// finds nothing instead of being dereferenced.
template <class T>
Component* FindComponent(Node* n) {
    return n ? n->template Get<T>() : nullptr;
}
}  // namespace host
