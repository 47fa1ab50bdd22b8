// Memory for the large records and tables that live for a whole run.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

// `size` bytes of memory, in whole 2 MB pages aligned to 2 MB with huge
// pages advised: a record of a few megabytes that the program sets up
// itself is then first touched with a few page faults rather than hundreds.
// Throws std::bad_alloc when there is no such memory.  Give it back with
// free_large().
void* alloc_large(std::size_t size);
void free_large(void* p) noexcept;

// `size` bytes of zeros, taken from the system as untouched pages where the
// size allows (as calloc does), with huge pages advised over the whole 2 MB
// pages inside: a page of a table of tens of megabytes is then set up only
// when the run first touches it, and then 2 MB at a time.  Throws
// std::bad_alloc when there is no such memory.  Give it back with
// free_zeroed().
void* alloc_zeroed(std::size_t size);
void free_zeroed(void* p) noexcept;

struct ZeroedDelete {
  void operator()(void* p) const noexcept { free_zeroed(p); }
};

template <class T>
using ZeroedPtr = std::unique_ptr<T, ZeroedDelete>;

// A T of all zeros.  T is a plain record of numbers (trivially constructed
// and destroyed), which zeroed memory holds as it stands.
template <class T>
ZeroedPtr<T> make_zeroed() {
  static_assert(std::is_trivially_default_constructible_v<T> &&
                std::is_trivially_destructible_v<T>);
  return ZeroedPtr<T>(static_cast<T*>(alloc_zeroed(sizeof(T))));
}

}  // namespace platform
