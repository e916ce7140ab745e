// The system's OpenCL library, found at run time: the ICD loader that dispatches to the
// installed drivers. A host or an effect opens it only when it renders on OpenCL, so a
// machine without OpenCL still loads and runs everything else.
//
// Where it comes from: the copy the process has already loaded, if any (an effect then uses
// its host's), else on Linux dlopen("libOpenCL.so.1") and on Windows LoadLibraryW(L"OpenCL.dll").
// Nothing is linked against OpenCL and no import library is needed.
#pragma once

#include <memory>
#include <string>

#include "opencl_api.h"

namespace opencl {

class Library {
 public:
  // The system's library by its usual name, as above. nullptr when there is none, or when it
  // lacks an entry point of Api; `problem` then says which, in one line.
  static std::unique_ptr<Library> open(std::string& problem);
  // A library file by path (UTF-8), for a host that must pick the file itself.
  static std::unique_ptr<Library> openFile(const std::string& path, std::string& problem);

  // Gives back this reference to the library (the system unloads it with the last one).
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  const Api& api() const { return api_; }
  // The platform's handle of the loaded library (a dlopen handle or an HMODULE).
  void* handle() const { return handle_; }

 private:
  explicit Library(void* handle) : handle_(handle) {}
  // Fills api_; false with the name of the first entry point it lacks.
  bool resolve(std::string& missing);

  void* handle_;
  Api api_;
};

}  // namespace opencl
