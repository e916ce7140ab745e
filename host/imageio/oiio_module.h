// The entry points of the image file module and how the tool finds them.
//   read:  path -> width, height and RGBA floats (file rows top-down); false with a reason
//   write: packed top-down rows of `channels` values of `depth` (0 byte, 1 short, 2 float),
//          tagged with the pixel aspect ratio
#pragma once

#include <string>
#include <vector>

#if defined(_WIN32)
#define OFXHOST_MODULE_EXPORT __declspec(dllexport)
#else
#define OFXHOST_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace ofxhost::oiio {

using ReadImageFile = bool (*)(const char* path, int* width, int* height, std::vector<float>* rgba,
                               std::string* error);
using WriteImageFile = bool (*)(const char* path, int width, int height, int channels, int depth,
                                double pixelAspect, const void* rows, std::string* error);

inline constexpr const char* kReadEntry = "ofxhostReadImageFile";
// Renamed with each change of its arguments, so a module of another build is refused by name
// instead of being called wrongly.
inline constexpr const char* kWriteEntry = "ofxhostWriteTaggedImageFile";

}  // namespace ofxhost::oiio
