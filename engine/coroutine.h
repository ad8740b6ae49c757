// The coroutine types under their standard names, also on a C++ library that has only their
// experimental form (the one emscripten ships); the native build takes <coroutine> itself.
#pragma once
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
