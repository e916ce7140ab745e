// The tool's image inputs and outputs: the synthetic pattern ("pattern:WxH") and raw
// files everywhere, EXR/TIFF/PNG/JPEG through OpenImageIO where the build has it.
// Outputs keep the host image's values: float goes to .exr or .tif, byte and short to
// .png or .tif, any depth to .raw.
#pragma once

#include <filesystem>
#include <string>

#include "ofxhost/image.h"
#include "ofxhost/outcome.h"

namespace ofxhost {

// Failures: Failure::Usage for a bad pattern size, Failure::ImageFile otherwise.
Outcome readInputImage(const std::string& input, PixelBuffer& pixels);
// Whether an output name can hold an image of this depth unchanged (before rendering).
Outcome checkOutputFormat(const std::string& output, BitDepth depth);
// Image files are tagged with the pixel aspect ratio (EXR, TIFF and PNG keep it); raw files
// have no place for it.
Outcome writeOutputImage(const std::string& output, const HostImage& image, double pixelAspect = 1.0);

// Implemented by the OpenImageIO part or by its stand-in.
bool imageFilesAvailable();
Outcome readImageFile(const std::filesystem::path& file, PixelBuffer& pixels);
Outcome writeImageFile(const std::filesystem::path& file, const HostImage& image, double pixelAspect);

}  // namespace ofxhost
