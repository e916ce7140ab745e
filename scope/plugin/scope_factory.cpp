// VeyraScopeFactory: identity, description, clips and instance creation of VeyraScope.
#include "scope_factory.h"

#include "describe.h"
#include "scope_motion.h"
#include "scope_opencl.h"
#include "scope_page.h"
#include "scope_plugin.h"
#include "tessaro_version.h"

namespace {
constexpr const char* kIdentifier = "com.tessaro.veyrascope";
constexpr const char* kLabel = "VeyraScope";
constexpr const char* kGrouping = "Tessaro";
constexpr const char* kDescription =
    "Tessaro VeyraScope (Free) \u2014 Pro Cinema False Color (10-Zone IRE), Stop-Based Exposure Zones, "
    "Skin-Tone I-Line Check, Animated Clipping Zebras, Broadcast Gamut Guard & Live On-Screen Luma Histogram "
    "HUD.";
}  // namespace

VeyraScopeFactory::VeyraScopeFactory()
    : OFX::PluginFactoryHelper<VeyraScopeFactory>(kIdentifier, Tessaro::kVersionMajor,
                                                  Tessaro::kVersionMinor) {}

void VeyraScopeFactory::describe(OFX::ImageEffectDescriptor& desc) {
  Tessaro::describeCommon(desc, kLabel, kGrouping, kDescription);
  desc.setRenderThreadSafety(OFX::eRenderInstanceSafe);
  // Frames that stay on the host's device when it renders with OpenCL (buffers, not images).
  desc.setSupportsOpenCLBuffersRender(true);
}

// The OpenCL programs kept per context go with the plug-in.
void VeyraScopeFactory::unload() { Tessaro::Scope::releaseOpenCL(); }

void VeyraScopeFactory::describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) {
  Tessaro::defineClips(desc);
  Tessaro::Scope::describeScopePage(desc);
  // Whether the output is frame varying depends on these; a host asks again when one changes.
  for (const char* name : Tessaro::Scope::kMotionParams)
    desc.addClipPreferencesSlaveParam(*desc.getParamDescriptor(name));
}

OFX::ImageEffect* VeyraScopeFactory::createInstance(OfxImageEffectHandle handle,
                                                    OFX::ContextEnum /*context*/) {
  return new VeyraScopePlugin(handle);
}

namespace OFX::Plugin {
void getPluginIDs(PluginFactoryArray& ids) {
  static VeyraScopeFactory factory;
  ids.push_back(&factory);
}
}  // namespace OFX::Plugin
