// Tests of finding OpenCL at run time: the system's library gives every entry point and a
// platform, a second open takes the copy already loaded, and a missing file or a library
// without the entry points is refused with a reason naming it.
#include "opencl_library.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(OpenCLLibrary, TheSystemLibraryFillsEveryEntryPointAndListsAPlatform) {
  std::string problem;
  const std::unique_ptr<opencl::Library> library = opencl::Library::open(problem);
  ASSERT_NE(library, nullptr) << problem;
  // Api holds nothing but function pointers; none may be left empty.
  constexpr std::size_t kEntries = sizeof(opencl::Api) / sizeof(void (*)());
  void (*entries[kEntries])();
  std::memcpy(entries, &library->api(), sizeof entries);
  for (std::size_t i = 0; i < kEntries; ++i) EXPECT_NE(entries[i], nullptr) << "entry " << i;
  cl_uint platforms = 0;
  EXPECT_EQ(library->api().clGetPlatformIDs(0, nullptr, &platforms), CL_SUCCESS);
  EXPECT_GE(platforms, 1u) << "scripts/install-deps.sh installs pocl";
}

TEST(OpenCLLibrary, ASecondOpenTakesTheCopyTheProcessHasLoaded) {
  std::string problem;
  const std::unique_ptr<opencl::Library> first = opencl::Library::open(problem);
  ASSERT_NE(first, nullptr) << problem;
  const std::unique_ptr<opencl::Library> second = opencl::Library::open(problem);
  ASSERT_NE(second, nullptr) << problem;
  EXPECT_EQ(first->handle(), second->handle());
  EXPECT_EQ(first->api().clGetPlatformIDs, second->api().clGetPlatformIDs);
}

TEST(OpenCLLibrary, AFileThatIsNotOpenCLIsRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::string path;
    std::string mentions;
  };
  const Case cases[] = {
      {"missing file", "/nonexistent/libOpenCL.so.1", "/nonexistent/libOpenCL.so.1"},
      // A real library without the entry points: the C library.
      {"not OpenCL", "libc.so.6", "clGetPlatformIDs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    EXPECT_EQ(opencl::Library::openFile(c.path, problem), nullptr);
    EXPECT_NE(problem.find(c.mentions), std::string::npos) << problem;
  }
}

}  // namespace
