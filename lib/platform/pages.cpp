#include "pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace platform {

namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;

// Advises huge pages over the whole 2 MB pages of [p, p + size).  Only
// advice: without huge pages the memory is as good.
void advise_huge(void* p, std::size_t size) {
  const auto first = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  const auto last = (reinterpret_cast<std::uintptr_t>(p) + size) & ~(kHugePage - 1);
  if (last > first) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

void* alloc_large(std::size_t size) {
  if (size > SIZE_MAX - kHugePage) throw std::bad_alloc();
  const std::size_t whole = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, whole);
  if (p == nullptr) throw std::bad_alloc();
  advise_huge(p, whole);
  return p;
}

void free_large(void* p) noexcept { std::free(p); }

void* alloc_zeroed(std::size_t size) {
  void* p = std::calloc(1, size);
  if (p == nullptr) throw std::bad_alloc();
  advise_huge(p, size);
  return p;
}

void free_zeroed(void* p) noexcept { std::free(p); }

}  // namespace platform
