// Pointing the entry points the counter passes on at the real library's functions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace opencl_counter {

// A function of the real library, in the type both platforms convert from without a warning.
using Function = void (*)();
using FindFunction = std::function<Function(const char* name)>;

// The calls of the forwarded entry points so far.
std::uint64_t forwardedCalls();

// Sets every forwarded entry point from `find`; false naming the first the real library lacks.
bool forwardEverything(const FindFunction& find, std::string& missing);

}  // namespace opencl_counter
