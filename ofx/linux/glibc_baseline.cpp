// The glibc symbols a Linux plug-in module would otherwise import at versions newer than its
// baseline, glibc 2.28 (the base of RHEL/Rocky 8 and of the hosts that run there).
//
// A module links its C++ runtime statically (see cmake/OfxBundle.cmake). That runtime, and the
// inline code of this compiler's C++ headers, reference a few glibc symbols that the linker,
// reading this machine's newer glibc, would bind to their newest versions. add_ofx_bundle
// redirects each of them with --wrap=X to __wrap_X here, which calls X at the version glibc 2.28
// exports it under (the .symver pins), or stands in for X where glibc 2.28 has no X at all.
// The list of wrapped names (OFX_LINUX_BASELINE_WRAPS) and this file go together: a name
// wrapped there without a definition here fails the link.
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

extern "C" {

// Up to glibc 2.33 these live in libpthread (ofx_link_linux_baseline makes the module need it);
// since 2.34 libc has them under a new version and keeps the old one for binaries like this.
int tessaroGlibcPthreadOnce(pthread_once_t* once, void (*init)());
int tessaroGlibcPthreadKeyCreate(pthread_key_t* key, void (*destroy)(void*));
__asm__(".symver tessaroGlibcPthreadOnce, pthread_once@GLIBC_2.2.5");
__asm__(".symver tessaroGlibcPthreadKeyCreate, __pthread_key_create@GLIBC_2.2.5");

int __wrap_pthread_once(pthread_once_t* once, void (*init)()) { return tessaroGlibcPthreadOnce(once, init); }

// The runtime takes a weak reference to this one to learn whether threads are in use; defined
// here, the answer is always yes, as it is with glibc 2.34 and later.
int __wrap___pthread_key_create(pthread_key_t* key, void (*destroy)(void*)) {
  return tessaroGlibcPthreadKeyCreate(key, destroy);
}

// glibc 2.32 added this flag, which lets the runtime skip atomic reference counts while the
// process has a single thread. A host's process has many; zero means "always count atomically".
char __wrap___libc_single_threaded = 0;

// glibc 2.36 added arc4random; the runtime's random_device can ask for it, the plug-ins never
// do. getentropy (glibc 2.25) draws from the same kernel source. Like glibc's, it never returns
// a value it could not draw.
std::uint32_t __wrap_arc4random() {
  std::uint32_t value = 0;
  if (getentropy(&value, sizeof value) != 0) std::abort();
  return value;
}
}
