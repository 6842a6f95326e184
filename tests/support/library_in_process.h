#pragma once
// Whether a shared library is already loaded into this process, without loading it: for the tests
// that hold a library to being opened at its first use rather than with the executable.
#include <dlfcn.h>

namespace testing_support {

inline bool LibraryInProcess(const char* soname) {
  void* lib = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (lib) dlclose(lib);
  return lib != nullptr;
}

}  // namespace testing_support
