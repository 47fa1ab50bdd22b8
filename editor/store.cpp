#include "store.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace fw {

namespace {
constexpr std::size_t kHugePage = std::size_t{1} << 21;
}  // namespace

void* Store::operator new(std::size_t size) {
  const std::size_t whole = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, whole);
  if (p == nullptr) throw std::bad_alloc();
  // Only advice: without huge pages the memory is as good.
  (void)::madvise(p, whole, MADV_HUGEPAGE);
  return p;
}

void Store::operator delete(void* p) { std::free(p); }

}  // namespace fw
