#pragma once
// Leak checking beside the GL driver. Mesa loads its driver and LLVM at run time and unloads
// them when the last context goes, keeping a few allocations of its own for the life of the
// process; a leak check at exit then sees blocks from an unloaded, nameless module. Under the
// address sanitizer the executables that may open GL include this header once (in the file
// holding main) and call KeepGlDriversLoaded() first: the drivers then stay loaded, their
// frames keep their names, and the suppressions below leave out only what the driver keeps.
// Our own leaks are still reported. Without the sanitizer this header adds nothing.
//
// The leak checker also stops every thread at exit and walks their thread-local blocks; with
// llvmpipe's worker threads going away at the same moment it can read a block that is being
// freed and die ("Tracer caught signal 11"), failing a test that passed. It is told not to
// follow blocks handed out by __tls_get_addr, which are the driver's.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:_dri.so\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa\n"
         "leak:libGLX_mesa\n"
         "leak:libglapi\n"
         "leak:libgallium\n";
}

namespace platform {
inline void KeepGlDriversLoaded() {
  const char* libraries[] = {"swrast_dri.so", "kms_swrast_dri.so", "libEGL_mesa.so.0",
                             "libGLX_mesa.so.0"};
  const char* folders[] = {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/x86_64-linux-gnu/", ""};
  for (const char* library : libraries) {
    for (const char* folder : folders) {
      char path[256];
      __builtin_snprintf(path, sizeof path, "%s%s", folder, library);
      if (dlopen(path, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE) != nullptr) break;
    }
  }
}
}  // namespace platform
#else
namespace platform {
inline void KeepGlDriversLoaded() {}
}  // namespace platform
#endif
