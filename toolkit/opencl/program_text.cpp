// The plug-ins' constants as OpenCL C text.
#include "program_text.h"

#include <cstdio>

namespace Tessaro::Cl {

std::string hexFloat(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%af", static_cast<double>(value));
  return text;
}

std::string floatDefine(const std::string& name, float value) {
  std::string text = "#define ";
  text += name;
  text += ' ';
  text += hexFloat(value);
  text += '\n';
  return text;
}

// `count` must be at least 1, as C has no empty arrays.
std::string constantTable(const std::string& name, const float* values, std::size_t count) {
  std::string text = "__constant float ";
  text += name;
  text += '[';
  text += std::to_string(count);
  text += "] = {";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += hexFloat(values[i]);
  }
  text += "};\n";
  return text;
}

}  // namespace Tessaro::Cl
