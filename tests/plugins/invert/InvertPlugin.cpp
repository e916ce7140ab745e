// The test invert instance: fetching its handles and acting on parameter changes.
#include "InvertPlugin.h"

#include "InvertNames.h"

namespace TessaroTest {
namespace {

// Looks up the instance's clips and parameters once, at construction, and handles parameter
// changes. Each change is logged with its reason; then the toggle button flips the enabled value,
// and the reset button writes the shared defaults back. The render uses the same fetched pointers.
const char* reasonWord(OFX::InstanceChangeReason reason) {
  switch (reason) {
    case OFX::eChangeUserEdit:
      return "user";
    case OFX::eChangePluginEdit:
      return "plugin";
    case OFX::eChangeTime:
      return "time";
  }
  return "user";
}

}  // namespace

InvertPlugin::InvertPlugin(OfxImageEffectHandle handle)
    : OFX::ImageEffect(handle),
      _source(fetchClip(kOfxImageEffectSimpleSourceClipName)),
      _output(fetchClip(kOfxImageEffectOutputClipName)),
      _enabled(fetchBooleanParam(kParamEnabled)),
      _mode(fetchChoiceParam(kParamMode)),
      _mix(fetchDoubleParam(kParamMix)),
      _tint(fetchRGBParam(kParamTint)),
      _gain(fetchDoubleParam(kParamGain)),
      _seed(fetchIntParam(kParamSeed)) {}

void InvertPlugin::changedParam(const OFX::InstanceChangedArgs& args, const std::string& paramName) {
  sendMessage(OFX::Message::eMessageLog, "", "changed " + paramName + " by " + reasonWord(args.reason));
  // Neither branch sets a button parameter, so if a host reports these setValue calls back to this
  // method, they are logged and cause no further changes.
  if (paramName == kParamToggle) {
    _enabled->setValue(!_enabled->getValue());
  } else if (paramName == kParamReset) {
    _enabled->setValue(kDefaultEnabled);
    _mode->setValue(kDefaultMode);
    _mix->setValue(kDefaultMix);
    _tint->setValue(kDefaultTint, kDefaultTint, kDefaultTint);
    _gain->setValue(kDefaultGain);
    _seed->setValue(kDefaultSeed);
  }
}

}  // namespace TessaroTest
