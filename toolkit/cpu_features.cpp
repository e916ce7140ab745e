// cpuHasAvx2, from the processor's identification and the operating system's register saving.
#include "cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace Tessaro {

namespace {

#if defined(__x86_64__) || defined(__i386__)
// The register state the operating system saves on a thread switch (XCR0); asked with the
// raw instruction so no compiler target option is needed for it.
unsigned long long savedRegisterState() {
  unsigned low = 0;
  unsigned high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (static_cast<unsigned long long>(high) << 32) | low;
}

bool detectAvx2() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  constexpr unsigned kOsSavesRegisters = 1u << 27;  // OSXSAVE
  constexpr unsigned kAvx = 1u << 28;
  if ((c & kOsSavesRegisters) == 0 || (c & kAvx) == 0) return false;
  constexpr unsigned long long kSseAndAvxState = 0x6;  // XMM and YMM halves
  if ((savedRegisterState() & kSseAndAvxState) != kSseAndAvxState) return false;
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
  constexpr unsigned kAvx2 = 1u << 5;
  return (b & kAvx2) != 0;
}
#else
bool detectAvx2() { return false; }
#endif

}  // namespace

bool cpuHasAvx2() {
  static const bool available = detectAvx2();
  return available;
}

}  // namespace Tessaro
