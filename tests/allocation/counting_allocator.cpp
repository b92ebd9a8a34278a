#include "counting_allocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define PROSTA_COUNT_WITH_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROSTA_COUNT_WITH_SANITIZER_HOOKS 1
#endif
#endif

namespace {

std::atomic<bool> counting{false};        // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<std::size_t> allocations{0};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

[[maybe_unused]] void NoteAllocation() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#if defined(PROSTA_COUNT_WITH_SANITIZER_HOOKS)

// The sanitizer owns malloc, and a second definition would take the heap away
// from it; its hooks see every allocation of its allocator instead. Declared
// here because not every compiler ships the sanitizer's header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*,
                                                                              std::size_t),
                                                         void (*onRelease)(const volatile void*));

namespace {

void OnAllocation(const volatile void* /*pointer*/, std::size_t /*size*/) {
  NoteAllocation();
}
void OnRelease(const volatile void* /*pointer*/) {}

bool InstallHooks() {
  return __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease) != 0;
}

}  // namespace

namespace prosta::testing {
bool CanCountAllocations() {
  static const bool installed = InstallHooks();
  return installed;
}
}  // namespace prosta::testing

#elif defined(__GLIBC__)

// The C library lets a program replace its allocator; these replacements count
// and hand the work to the library's own entry points. The shared C++ run-time
// resolves malloc to them as well, so operator new is counted too.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) noexcept {
  NoteAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  NoteAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept {
  NoteAllocation();
  return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  NoteAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  NoteAllocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept {
  NoteAllocation();
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* pointer = __libc_memalign(alignment, size);
  if (pointer == nullptr) return ENOMEM;
  *result = pointer;
  return 0;
}
void* valloc(std::size_t size) noexcept {
  NoteAllocation();
  return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
  NoteAllocation();
  return __libc_pvalloc(size);
}
void free(void* pointer) noexcept {
  __libc_free(pointer);
}
}

namespace prosta::testing {
bool CanCountAllocations() {
  return true;
}
}  // namespace prosta::testing

#else

namespace prosta::testing {
bool CanCountAllocations() {
  return false;
}
}  // namespace prosta::testing

#endif

namespace prosta::testing {

void StartCountingAllocations() {
  allocations.store(0, std::memory_order_relaxed);
  counting.store(true, std::memory_order_seq_cst);
}

std::size_t StopCountingAllocations() {
  counting.store(false, std::memory_order_seq_cst);
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace prosta::testing
