#pragma once
// The coroutine library under one name. Standard libraries that still ship it as
// <experimental/coroutine> (libc++ 14, the browser build's) get its names in std, where the
// engine's sequences use them; the compiler finds the traits in std::experimental there.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
