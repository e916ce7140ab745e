// Tests of the OpenCL error names and of which errors mean memory ran out (an effect answers
// those with kOfxStatGPUOutOfMemory, every other failure with kOfxStatGPURenderFailed).
#include <gtest/gtest.h>

#include "opencl_api.h"

namespace {

TEST(OpenCLErrors, NamesAndOutOfMemory) {
  struct Case {
    cl_int error;
    const char* name;
    bool outOfMemory;
  };
  const Case cases[] = {
      {CL_SUCCESS, "CL_SUCCESS", false},
      {CL_MEM_OBJECT_ALLOCATION_FAILURE, "CL_MEM_OBJECT_ALLOCATION_FAILURE", true},
      {CL_OUT_OF_RESOURCES, "CL_OUT_OF_RESOURCES", true},
      {CL_OUT_OF_HOST_MEMORY, "CL_OUT_OF_HOST_MEMORY", true},
      {CL_BUILD_PROGRAM_FAILURE, "CL_BUILD_PROGRAM_FAILURE", false},
      {CL_INVALID_KERNEL_ARGS, "CL_INVALID_KERNEL_ARGS", false},
      {CL_INVALID_DEVICE_PARTITION_COUNT, "CL_INVALID_DEVICE_PARTITION_COUNT", false},
      {-9999, "unknown OpenCL error", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(opencl::errorName(c.error), c.name);
    EXPECT_EQ(opencl::isOutOfMemory(c.error), c.outOfMemory);
  }
}

}  // namespace
