// SPDX-License-Identifier: MIT
// The few long double routines of the math library that vardomex-cli
// calls, taken from the library only when one of them is first called.
// Most runs never call them (large decimal results and tables do), and a
// library fewer to map and relocate at start-up is a good part of the time
// of a one-conversion run. The results are the library's own.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

void* MathLibrary() {
  static void* library = [] {
    void* handle = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      std::fprintf(stderr, "vardomex-cli: cannot load the math library: %s\n", dlerror());
      std::abort();
    }
    return handle;
  }();
  return library;
}

template <typename Function>
Function Routine(const char* name) {
  void* address = dlsym(MathLibrary(), name);
  if (!address) {
    std::fprintf(stderr, "vardomex-cli: the math library has no %s\n", name);
    std::abort();
  }
  return reinterpret_cast<Function>(address);
}

using Unary = long double (*)(long double);
using Binary = long double (*)(long double, long double);
using Scale = long double (*)(long double, int);

}  // namespace

extern "C" {

long double roundl(long double x) {
  static const Unary routine = Routine<Unary>("roundl");
  return routine(x);
}

long double powl(long double x, long double y) {
  static const Binary routine = Routine<Binary>("powl");
  return routine(x, y);
}

long double fmaxl(long double x, long double y) {
  static const Binary routine = Routine<Binary>("fmaxl");
  return routine(x, y);
}

long double fminl(long double x, long double y) {
  static const Binary routine = Routine<Binary>("fminl");
  return routine(x, y);
}

long double ldexpl(long double x, int e) {
  static const Scale routine = Routine<Scale>("ldexpl");
  return routine(x, e);
}

}  // extern "C"
