// The entry points the counter passes on untouched: each is a jump through a pointer that
// start() sets to the real library's function, so it works for any signature and the arguments
// reach the real function exactly as the caller passed them (x86-64, both platforms' calling
// conventions keep them in registers and on the stack, which a jump does not touch).
#include "forwarding.h"

#include <cstdint>

#include "forwarded_entry_points.h"

// One pointer per entry point, private to the library (hidden on Linux, not exported from the
// DLL), named forwardTo_<name>.
#ifdef _WIN32
#define TESSARO_FORWARD_POINTER(name)   \
  extern "C" {                          \
  void (*forwardTo_##name)() = nullptr; \
  }
#else
#define TESSARO_FORWARD_POINTER(name)                                         \
  extern "C" {                                                                \
  __attribute__((visibility("hidden"))) void (*forwardTo_##name)() = nullptr; \
  }
#endif
TESSARO_FORWARDED_ENTRY_POINTS(TESSARO_FORWARD_POINTER)

// The calls of all of them; the increment leaves the arguments' registers and the stack alone.
#ifdef _WIN32
extern "C" {
unsigned long long tessaroForwardedCalls = 0;
}
#else
extern "C" {
__attribute__((visibility("hidden"))) unsigned long long tessaroForwardedCalls = 0;
}
#endif

// The exported entry point itself: a count, and a jump through its pointer.
// clang-format off
#ifdef _WIN32
#define TESSARO_FORWARD_SYMBOL(name)                                                     \
  __asm__(".text\n"                                                                      \
          ".globl " #name "\n"                                                           \
          ".def " #name "; .scl 2; .type 32; .endef\n"                                   \
          #name ":\n"                                                                    \
          "  lock incq tessaroForwardedCalls(%rip)\n"                                    \
          "  jmp *forwardTo_" #name "(%rip)\n"                                           \
          ".section .drectve\n"                                                          \
          ".ascii \" -export:" #name "\"\n"                                              \
          ".text\n");
#else
#define TESSARO_FORWARD_SYMBOL(name)                                                     \
  __asm__(".text\n"                                                                      \
          ".globl " #name "\n"                                                           \
          ".type " #name ", @function\n"                                                 \
          #name ":\n"                                                                    \
          "  lock incq tessaroForwardedCalls(%rip)\n"                                    \
          "  jmp *forwardTo_" #name "(%rip)\n"                                           \
          ".size " #name ", .-" #name "\n");
#endif
// clang-format on
TESSARO_FORWARDED_ENTRY_POINTS(TESSARO_FORWARD_SYMBOL)

namespace opencl_counter {

std::uint64_t forwardedCalls() { return __atomic_load_n(&tessaroForwardedCalls, __ATOMIC_RELAXED); }

bool forwardEverything(const FindFunction& find, std::string& missing) {
#define TESSARO_FORWARD_RESOLVE(name) \
  forwardTo_##name = find(#name);     \
  if (!forwardTo_##name) {            \
    missing = #name;                  \
    return false;                     \
  }
  TESSARO_FORWARDED_ENTRY_POINTS(TESSARO_FORWARD_RESOLVE)
#undef TESSARO_FORWARD_RESOLVE
  return true;
}

}  // namespace opencl_counter
