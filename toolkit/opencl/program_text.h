// The plug-ins' constants as OpenCL C text, for the preludes of their programs: every float
// written as a hexadecimal literal, so the kernels read the C++ values bit for bit.
#pragma once

#include <cstddef>
#include <string>

namespace Tessaro::Cl {

// "0x1.99999ap-4f".
std::string hexFloat(float value);

// "#define NAME <value>\n".
std::string floatDefine(const std::string& name, float value);

// "__constant float NAME[count] = {...};\n".
std::string constantTable(const std::string& name, const float* values, std::size_t count);

}  // namespace Tessaro::Cl
