// The platform's calls for a shared library opened at run time: dlopen on Linux, LoadLibraryW
// on Windows, for the OpenCL library and the host's counting library in front of it.
#pragma once

#include <string>

namespace opencl::system {

// A function of a library, in the type both platforms convert from without a warning.
using Function = void (*)();

// The system's OpenCL library (libOpenCL.so.1, OpenCL.dll): the process's copy if it has one,
// else loaded by the platform's search. nullptr with the system's reason on failure.
void* openOpenCL(std::string& problem);
// A library file by its path, in UTF-8.
void* openPath(const std::string& path, std::string& problem);
Function findFunction(void* library, const char* name);
void close(void* library);

// Sets `slot` to the library's function `name`; false (naming it in `missing`) when the library
// lacks it.
template <class Entry>
bool findEntry(void* library, Entry& slot, const char* name, std::string& missing) {
  slot = reinterpret_cast<Entry>(findFunction(library, name));
  if (!slot) missing = name;
  return slot != nullptr;
}

}  // namespace opencl::system
