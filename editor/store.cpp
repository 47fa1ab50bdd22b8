/*
 * Store's operator new and delete hand its memory to the platform's large-block allocator and
 * release it there.
 */
#include "store.h"

#include "pages.h"

namespace fw {

void* Store::operator new(std::size_t size) { return platform::alloc_large(size); }

void Store::operator delete(void* p) { platform::free_large(p); }

}  // namespace fw
