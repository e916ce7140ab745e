// Clip instances: their properties and image fetching.
#include "ofxsEnumStrings.h"
#include "ofxsImageEffect.h"
#include "ofxsSuites.h"

namespace OFX {

// kOfxStatFailed means "no image here", which is no error: the caller gets nullptr.
Image* Clip::makeImage(OfxStatus status, OfxPropertySetHandle imageProps) {
  if (status == kOfxStatFailed) return nullptr;
  // Errors leave here as exceptions, but ReplyYes, ReplyNo and ReplyDefault pass, so the next line
  // still has to test for kOfxStatOK.
  throwSuiteStatusException(status);
  if (status != kOfxStatOK || !imageProps) return nullptr;
  // The caller receives a plain pointer from new and has to delete it.
  return new Image(imageProps);
}

Image* Clip::fetchImage(double t) {
  // Starts null so that an OK status with no handle written ends as nullptr in makeImage.
  OfxPropertySetHandle imageProps = nullptr;
  const OfxStatus status =
      Private::member(Private::effectSuite().clipGetImage)(_clipHandle, t, nullptr, &imageProps);
  return makeImage(status, imageProps);
}

Image* Clip::fetchImage(double t, const OfxRectD& region) {
  OfxPropertySetHandle imageProps = nullptr;
  const OfxStatus status =
      Private::member(Private::effectSuite().clipGetImage)(_clipHandle, t, &region, &imageProps);
  return makeImage(status, imageProps);
}

// A depth string missing from the table gives eBitDepthCustom, while a refused property read
// throws.
BitDepthEnum Clip::getPixelDepth() const {
  return mapStrToBitDepthEnum(_clipProps.propGetString(kOfxImageEffectPropPixelDepth));
}

PixelComponentEnum Clip::getPixelComponents() const {
  return mapStrToPixelComponentEnum(_clipProps.propGetString(kOfxImageEffectPropComponents));
}

// A custom component string counts as 0 channels, so check for 0 before dividing by the result.
int Clip::getPixelComponentCount() const { return pixelComponentCount(getPixelComponents()); }

BitDepthEnum Clip::getUnmappedPixelDepth() const {
  return mapStrToBitDepthEnum(_clipProps.propGetString(kOfxImageClipPropUnmappedPixelDepth));
}

PixelComponentEnum Clip::getUnmappedPixelComponents() const {
  return mapStrToPixelComponentEnum(_clipProps.propGetString(kOfxImageClipPropUnmappedComponents));
}

// Unlike depth and components, an unrecognised string throws std::invalid_argument here.
PreMultiplicationEnum Clip::getPreMultiplication() const {
  return mapStrToPreMultiplicationEnum(_clipProps.propGetString(kOfxImageEffectPropPreMultiplication));
}

bool Clip::isConnected() const { return _clipProps.propGetInt(kOfxImageClipPropConnected) != 0; }

bool Clip::hasContinuousSamples() const {
  return _clipProps.propGetInt(kOfxImageClipPropContinuousSamples) != 0;
}

double Clip::getPixelAspectRatio() const { return _clipProps.propGetDouble(kOfxImagePropPixelAspectRatio); }

double Clip::getFrameRate() const { return _clipProps.propGetDouble(kOfxImageEffectPropFrameRate); }

// One two-value property holds the range: index 0 is the first value and index 1 the second.
OfxRangeD Clip::getFrameRange() const {
  return {_clipProps.propGetDouble(kOfxImageEffectPropFrameRange, 0),
          _clipProps.propGetDouble(kOfxImageEffectPropFrameRange, 1)};
}

OfxRectD Clip::getRegionOfDefinition(double t) {
  // Zeroed because reply statuses do not throw, so an untouched rectangle is returned as all
  // zeros.
  OfxRectD bounds{};
  throwSuiteStatusException(
      Private::member(Private::effectSuite().clipGetRegionOfDefinition)(_clipHandle, t, &bounds));
  return bounds;
}

}  // namespace OFX
