#pragma once
#include <utility>
#include <vector>

namespace host {

// Takes out of `pending` the items whose `due` engine time has come by `now`, in the order they
// were added (a hair of tolerance, so an item due at exactly the frame's time is taken then).
template <class T>
std::vector<T> TakeDue(std::vector<T>& pending, double now) {
    std::vector<T> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

}  // namespace host
