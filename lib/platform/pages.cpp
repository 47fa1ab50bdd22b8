#include "pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace platform {

namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
}  // namespace

void* alloc_zeroed(std::size_t size) {
  void* p = std::calloc(1, size);
  if (p == nullptr) throw std::bad_alloc();
  const auto first = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  const auto last = (reinterpret_cast<std::uintptr_t>(p) + size) & ~(kHugePage - 1);
  // Only advice: without huge pages the memory is as good.
  if (last > first) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  return p;
}

void free_zeroed(void* p) noexcept { std::free(p); }

}  // namespace platform
