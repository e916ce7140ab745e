// Images fetched from clips: their properties and pixel addressing.
#include <cstddef>

#include "ofxsEnumStrings.h"
#include "ofxsImageEffect.h"
#include "ofxsSuites.h"

namespace OFX {
namespace {

int bytesPerComponent(BitDepthEnum depth) {
  switch (depth) {
    case eBitDepthUByte:
      return 1;
    case eBitDepthUShort:
    case eBitDepthHalf:
      return 2;
    case eBitDepthFloat:
      return 4;
    default:
      return 0;
  }
}

OfxRectI readRectI(const PropertySet& props, const char* property) {
  return {props.propGetInt(property, 0), props.propGetInt(property, 1), props.propGetInt(property, 2),
          props.propGetInt(property, 3)};
}

// The byte offset of (x, y) from the bottom-left pixel; false outside the bounds. All in
// 64 bits: (y - y1) may be large and row bytes negative, so no intermediate may wrap.
bool pixelOffset(const OfxRectI& bounds, int rowBytes, int pixelBytes, int x, int y, std::ptrdiff_t& offset) {
  if (pixelBytes <= 0) return false;
  if (x < bounds.x1 || x >= bounds.x2 || y < bounds.y1 || y >= bounds.y2) return false;
  const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) - bounds.y1;
  const std::ptrdiff_t column = static_cast<std::ptrdiff_t>(x) - bounds.x1;
  offset = row * rowBytes + column * pixelBytes;
  return true;
}

}  // namespace

ImageBase::ImageBase(OfxPropertySetHandle props)
    : _imageProps(props),
      _pixelDepth(mapStrToBitDepthEnum(_imageProps.propGetString(kOfxImageEffectPropPixelDepth))),
      _pixelComponents(mapStrToPixelComponentEnum(_imageProps.propGetString(kOfxImageEffectPropComponents))),
      _pixelBytes(pixelComponentCount(_pixelComponents) * bytesPerComponent(_pixelDepth)),
      _preMultiplication(
          mapStrToPreMultiplicationEnum(_imageProps.propGetString(kOfxImageEffectPropPreMultiplication))),
      _renderScale{_imageProps.propGetDouble(kOfxImageEffectPropRenderScale, 0),
                   _imageProps.propGetDouble(kOfxImageEffectPropRenderScale, 1)},
      _pixelAspectRatio(_imageProps.propGetDouble(kOfxImagePropPixelAspectRatio)),
      _bounds(readRectI(_imageProps, kOfxImagePropBounds)),
      _regionOfDefinition(readRectI(_imageProps, kOfxImagePropRegionOfDefinition)),
      // Tolerated when absent; it then reads 0.
      _rowBytes(_imageProps.propGetInt(kOfxImagePropRowBytes, 0, false)),
      // A field value outside None, Both, Lower and Upper reads as none.
      _field(mapStrToFieldEnum(_imageProps.propGetString(kOfxImagePropField)).value_or(eFieldNone)),
      _uniqueID(_imageProps.propGetString(kOfxImagePropUniqueIdentifier)),
      _openCLImage(_imageProps.propGetPointer(kOfxImageEffectPropOpenCLImage, 0, false)) {}

int ImageBase::getPixelComponentCount() const { return pixelComponentCount(_pixelComponents); }

// The function-try-block also catches a failure of ImageBase's constructor, so the host's
// image is released on every path.
Image::Image(OfxPropertySetHandle props) try
    : ImageBase(props), _pixelData(_imageProps.propGetPointer(kOfxImagePropData)) {
} catch (...) {
  if (const OfxImageEffectSuiteV1* suite = Private::gSuites.effect; suite && suite->clipReleaseImage) {
    suite->clipReleaseImage(props);
  }
}

Image::~Image() {
  if (const OfxImageEffectSuiteV1* suite = Private::gSuites.effect; suite && suite->clipReleaseImage) {
    suite->clipReleaseImage(_imageProps.propSetHandle());
  }
}

int Image::getOpenCLRowBytes() const {
  if (_rowBytes != 0) return _rowBytes;
  return (_bounds.x2 - _bounds.x1) * _pixelBytes;
}

void* Image::getPixelAddress(int x, int y) {
  return const_cast<void*>(static_cast<const Image*>(this)->getPixelAddress(x, y));
}

const void* Image::getPixelAddress(int x, int y) const {
  std::ptrdiff_t offset = 0;
  if (!_pixelData || !pixelOffset(_bounds, _rowBytes, _pixelBytes, x, y, offset)) return nullptr;
  return static_cast<const unsigned char*>(_pixelData) + offset;
}

}  // namespace OFX
