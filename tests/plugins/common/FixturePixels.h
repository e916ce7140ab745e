// What the small fixture plug-ins share: the usual description of a test effect, and one
// component of an image read or written whatever its depth (bytes / 255 and shorts / 65535
// as floats; stores clamp to [0, 1], scale, add a half and truncate, as the host does).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "ofxsImageEffect.h"

namespace TessaroTest {

// Label, grouping, the contexts given, all three depths, no tiles, no multi-resolution.
inline void describeFixture(OFX::ImageEffectDescriptor& desc, const char* label,
                            std::initializer_list<OFX::ContextEnum> contexts) {
  desc.setLabel(label);
  desc.setPluginGrouping("Tessaro/Test");
  for (OFX::ContextEnum context : contexts) desc.addSupportedContext(context);
  desc.addSupportedBitDepth(OFX::eBitDepthUByte);
  desc.addSupportedBitDepth(OFX::eBitDepthUShort);
  desc.addSupportedBitDepth(OFX::eBitDepthFloat);
  desc.setSupportsTiles(false);
  desc.setSupportsMultiResolution(false);
  desc.setHostFrameThreading(false);
  desc.setRenderThreadSafety(OFX::eRenderInstanceSafe);
}

// A clip taking RGBA and RGB images, without tiles.
inline OFX::ClipDescriptor* defineFixtureClip(OFX::ImageEffectDescriptor& desc, const char* name) {
  OFX::ClipDescriptor* clip = desc.defineClip(name);
  clip->addSupportedComponent(OFX::ePixelComponentRGBA);
  clip->addSupportedComponent(OFX::ePixelComponentRGB);
  clip->setSupportsTiles(false);
  return clip;
}

// Component c of pixel (x, y); 0 outside the bounds, alpha 1 for RGB images.
inline float loadComponent(const OFX::Image& image, int x, int y, int c) {
  const void* address = image.getPixelAddress(x, y);
  const int channels = image.getPixelComponentCount();
  if (!address) return 0.0f;
  if (c >= channels) return 1.0f;
  switch (image.getPixelDepth()) {
    case OFX::eBitDepthUByte:
      return static_cast<const std::uint8_t*>(address)[c] / 255.0f;
    case OFX::eBitDepthUShort:
      return static_cast<const std::uint16_t*>(address)[c] / 65535.0f;
    case OFX::eBitDepthFloat:
      return static_cast<const float*>(address)[c];
    default:
      return 0.0f;
  }
}

inline void storeComponent(OFX::Image& image, int x, int y, int c, float value) {
  void* address = image.getPixelAddress(x, y);
  if (!address || c >= image.getPixelComponentCount()) return;
  const float clamped = std::isnan(value) ? 0.0f : std::min(std::max(value, 0.0f), 1.0f);
  switch (image.getPixelDepth()) {
    case OFX::eBitDepthUByte:
      static_cast<std::uint8_t*>(address)[c] = static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
      break;
    case OFX::eBitDepthUShort:
      static_cast<std::uint16_t*>(address)[c] = static_cast<std::uint16_t>(clamped * 65535.0f + 0.5f);
      break;
    case OFX::eBitDepthFloat:
      static_cast<float*>(address)[c] = value;
      break;
    default:
      break;
  }
}

}  // namespace TessaroTest
