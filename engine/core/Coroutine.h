#pragma once
// C++20 coroutines on every standard library the game is built with. libc++
// before 14 (the browser build's) ships them only as the Coroutines TS, in
// std::experimental; the compiler finds the same templates through std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
