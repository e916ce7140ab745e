// VeyraBarsFactory: identity, description, clips and instance creation of VeyraBars.
#include "bars_factory.h"

#include "bars_opencl.h"
#include "bars_page.h"
#include "bars_plugin.h"
#include "describe.h"
#include "tessaro_version.h"

namespace {
constexpr const char* kIdentifier = "com.tessaro.veyrabars";
constexpr const char* kLabel = "VeyraBars";
constexpr const char* kGrouping = "Tessaro";
constexpr const char* kDescription =
    "Tessaro VeyraBars (Free) \u2014 12 Cinema & Social Aspect Ratios, Keyframeable Custom Aspect Ratio "
    "Transitions, Per-Clip Reframe X/Y, Rounded 16mm/35mm Film Gate Corners, Translucent Framing Mode & 9:16 "
    "Social Safe Guides.";
}  // namespace

VeyraBarsFactory::VeyraBarsFactory()
    : OFX::PluginFactoryHelper<VeyraBarsFactory>(kIdentifier, Tessaro::kVersionMajor,
                                                 Tessaro::kVersionMinor) {}

void VeyraBarsFactory::describe(OFX::ImageEffectDescriptor& desc) {
  Tessaro::describeCommon(desc, kLabel, kGrouping, kDescription);
  desc.setRenderThreadSafety(OFX::eRenderInstanceSafe);
  // Frames that stay on the host's device when it renders with OpenCL (buffers, not images).
  desc.setSupportsOpenCLBuffersRender(true);
}

// The OpenCL programs kept per context go with the plug-in.
void VeyraBarsFactory::unload() { Tessaro::Bars::releaseOpenCL(); }

void VeyraBarsFactory::describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) {
  Tessaro::defineClips(desc);
  Tessaro::Bars::describeBarsPage(desc);
}

OFX::ImageEffect* VeyraBarsFactory::createInstance(OfxImageEffectHandle handle,
                                                   OFX::ContextEnum /*context*/) {
  return new VeyraBarsPlugin(handle);
}

namespace OFX::Plugin {
void getPluginIDs(PluginFactoryArray& ids) {
  static VeyraBarsFactory factory;
  ids.push_back(&factory);
}
}  // namespace OFX::Plugin
