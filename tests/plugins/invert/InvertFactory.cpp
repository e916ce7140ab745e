// Description of the test invert plug-in: identity, capabilities, clips and its one
// parameter page, the same in the filter and the general context.
#include "InvertFactory.h"

#include "InvertNames.h"
#include "InvertPlugin.h"

namespace TessaroTest {
namespace {

// Hands one long-lived factory to the support library, which uses it to describe the effect and to
// create InvertPlugin instances. Settings that hold for the whole effect are made in describe;
// describeInContext ignores its context and builds the clips, then the parameters. Both work only
// through descriptors obtained from desc, and none of these is freed here.
void defineClips(OFX::ImageEffectDescriptor& desc) {
  OFX::ClipDescriptor* source = desc.defineClip(kOfxImageEffectSimpleSourceClipName);
  source->addSupportedComponent(OFX::ePixelComponentRGBA);
  source->addSupportedComponent(OFX::ePixelComponentRGB);
  source->setSupportsTiles(false);

  OFX::ClipDescriptor* output = desc.defineClip(kOfxImageEffectOutputClipName);
  output->addSupportedComponent(OFX::ePixelComponentRGBA);
  output->addSupportedComponent(OFX::ePixelComponentRGB);
  output->setSupportsTiles(false);
}

// Each control is linked twice: setParent puts it in a group, page->addChild puts it on the page.
// The page follows the order of the addChild calls, so moving a block changes the layout.
void defineParameters(OFX::ImageEffectDescriptor& desc) {
  OFX::PageParamDescriptor* page = desc.definePageParam(kPageControls);

  OFX::GroupParamDescriptor* mainGroup = desc.defineGroupParam(kGroupMain);
  mainGroup->setLabel("Main");
  mainGroup->setOpen(true);
  page->addChild(*mainGroup);

  OFX::BooleanParamDescriptor* enabled = desc.defineBooleanParam(kParamEnabled);
  enabled->setLabel("Enabled");
  enabled->setDefault(kDefaultEnabled);
  enabled->setParent(*mainGroup);
  page->addChild(*enabled);

  // A layout marker, not a parameter: it leaves a row between Enabled and Mode.
  page->addChild(OFX::PageParamDescriptor::gSkipRow);

  OFX::ChoiceParamDescriptor* mode = desc.defineChoiceParam(kParamMode);
  mode->setLabel("Mode");
  // A choice's value is the index of its option in append order: Invert 0, Coordinates 1, Pass
  // Through 2. Inserting one earlier would shift the meaning of kDefaultMode and of stored values.
  mode->appendOption("Invert");
  mode->appendOption("Coordinates");
  mode->appendOption("Pass Through");
  mode->setDefault(kDefaultMode);
  mode->setParent(*mainGroup);
  page->addChild(*mode);

  OFX::DoubleParamDescriptor* mix = desc.defineDoubleParam(kParamMix);
  mix->setLabel("Mix");
  mix->setDefault(kDefaultMix);
  mix->setRange(0.0, 1.0);
  mix->setDisplayRange(0.0, 1.0);
  mix->setParent(*mainGroup);
  page->addChild(*mix);

  OFX::RGBParamDescriptor* tint = desc.defineRGBParam(kParamTint);
  tint->setLabel("Tint");
  // One constant fills all three channels, so the default tint has no colour cast.
  tint->setDefault(kDefaultTint, kDefaultTint, kDefaultTint);
  tint->setParent(*mainGroup);
  page->addChild(*tint);

  // A push button holds no value, hence no default; a press reaches the instance as a parameter
  // change.
  OFX::PushButtonParamDescriptor* toggle = desc.definePushButtonParam(kParamToggle);
  toggle->setLabel("Toggle Enabled");
  toggle->setParent(*mainGroup);
  page->addChild(*toggle);

  OFX::PushButtonParamDescriptor* reset = desc.definePushButtonParam(kParamReset);
  reset->setLabel("Reset");
  reset->setParent(*mainGroup);
  page->addChild(*reset);

  OFX::GroupParamDescriptor* advancedGroup = desc.defineGroupParam(kGroupAdvanced);
  advancedGroup->setLabel("Advanced");
  advancedGroup->setOpen(false);
  page->addChild(*advancedGroup);

  OFX::DoubleParamDescriptor* gain = desc.defineDoubleParam(kParamGain);
  gain->setLabel("Gain");
  gain->setDefault(kDefaultGain);
  gain->setRange(0.0, 4.0);
  // The display range only limits the slider: a gain of 3 lies past its end but within the allowed
  // 0 to 4.
  gain->setDisplayRange(0.0, 2.0);
  gain->setParent(*advancedGroup);
  page->addChild(*gain);

  OFX::IntParamDescriptor* seed = desc.defineIntParam(kParamSeed);
  seed->setLabel("Seed");
  seed->setDefault(kDefaultSeed);
  seed->setRange(0, 100);
  seed->setParent(*advancedGroup);
  page->addChild(*seed);
}

}  // namespace

InvertFactory::InvertFactory()
    : PluginFactoryHelper(kInvertIdentifier, kInvertVersionMajor, kInvertVersionMinor) {}

void InvertFactory::describe(OFX::ImageEffectDescriptor& desc) {
  desc.setLabel("Test Invert");
  desc.setPluginGrouping("Tessaro/Test");
  desc.setPluginDescription("Inverts the picture; a fixture for the host tests.");
  desc.addSupportedContext(OFX::eContextFilter);
  desc.addSupportedContext(OFX::eContextGeneral);
  desc.addSupportedBitDepth(OFX::eBitDepthUByte);
  desc.addSupportedBitDepth(OFX::eBitDepthUShort);
  desc.addSupportedBitDepth(OFX::eBitDepthFloat);
  desc.setSingleInstance(false);
  desc.setHostFrameThreading(false);
  desc.setSupportsMultiResolution(false);
  // Set on the effect here and on both clips in defineClips, so that images come whole rather than
  // in tiles.
  desc.setSupportsTiles(false);
  desc.setTemporalClipAccess(false);
  desc.setRenderTwiceAlways(false);
  desc.setSupportsMultipleClipDepths(false);
  // Separate instances may render at the same time, but one instance runs only one render at a
  // time.
  desc.setRenderThreadSafety(OFX::eRenderInstanceSafe);
}

void InvertFactory::describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) {
  defineClips(desc);
  defineParameters(desc);
}

// The new instance passes to the caller; the factory keeps no pointer to it.
OFX::ImageEffect* InvertFactory::createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) {
  return new InvertPlugin(handle);
}

}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  // Static because the array receives a bare pointer, which must outlive this call; a repeated
  // call would push the same factory again.
  static TessaroTest::InvertFactory factory;
  ids.push_back(&factory);
}
