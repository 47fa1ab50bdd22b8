#include "pages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// A record of the sizes the programs keep: a small one that the heap
// serves from memory given back just before, and one of run-table size
// that comes straight from the system.
template <std::size_t N>
struct Record {
  float v[N];
};

template <class T>
void starts_at_zero_after_used_memory() {
  // Leave memory full of ones where the next allocation of this size is
  // likely to land.
  void* used = std::malloc(sizeof(T));
  ASSERT_NE(used, nullptr);
  std::memset(used, 0xff, sizeof(T));
  asm volatile("" : : "r"(used) : "memory");  // the ones are stored before the free
  std::free(used);
  const platform::ZeroedPtr<T> r = platform::make_zeroed<T>();
  const auto* bytes = reinterpret_cast<const unsigned char*>(r.get());
  std::size_t nonzero = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) nonzero += bytes[i] != 0;
  EXPECT_EQ(nonzero, 0u) << sizeof(T) << " bytes";
}

TEST(Pages, ZeroedRecordStartsAtZero) {
  starts_at_zero_after_used_memory<Record<1000>>();
  starts_at_zero_after_used_memory<Record<16'000'000>>();
}

}  // namespace
