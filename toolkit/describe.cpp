// Description steps shared by both plug-ins.
#include "describe.h"

namespace Tessaro {

void describeCommon(OFX::ImageEffectDescriptor& desc, const char* label, const char* grouping,
                    const char* description) {
  desc.setLabel(label);
  desc.setPluginGrouping(grouping);
  desc.setPluginDescription(description);

  desc.addSupportedContext(OFX::eContextFilter);
  desc.addSupportedContext(OFX::eContextGeneral);

  // These are the three depths hostLayout maps to a pixel format; any other yields an Unsupported
  // layout with 0 channels, so a depth added here needs a case there too.
  desc.addSupportedBitDepth(OFX::eBitDepthUByte);
  desc.addSupportedBitDepth(OFX::eBitDepthUShort);
  desc.addSupportedBitDepth(OFX::eBitDepthFloat);

  // The plug-ins thread their own rows and want whole, untiled frames.
  desc.setSingleInstance(false);
  desc.setHostFrameThreading(false);
  desc.setSupportsMultiResolution(false);
  desc.setSupportsTiles(false);
  // renderPipeline fetches source and output at the render time alone, so no other frame is
  // requested.
  desc.setTemporalClipAccess(false);
  desc.setRenderTwiceAlways(false);
  desc.setSupportsMultipleClipPARs(false);
}

void defineClips(OFX::ImageEffectDescriptor& desc) {
  OFX::ClipDescriptor* source = desc.defineClip(kOfxImageEffectSimpleSourceClipName);
  // hostLayout turns RGBA into 4 channels and RGB into 3, so a float RGB pixel takes 12 bytes.
  source->addSupportedComponent(OFX::ePixelComponentRGBA);
  source->addSupportedComponent(OFX::ePixelComponentRGB);
  source->setTemporalClipAccess(false);
  source->setSupportsTiles(false);
  source->setIsMask(false);

  OFX::ClipDescriptor* output = desc.defineClip(kOfxImageEffectOutputClipName);
  // At float depth, an RGBA output row can receive the processed row directly, without the scratch
  // row.
  output->addSupportedComponent(OFX::ePixelComponentRGBA);
  output->addSupportedComponent(OFX::ePixelComponentRGB);
  output->setSupportsTiles(false);
}

}  // namespace Tessaro
