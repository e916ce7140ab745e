// VeyraScopePlugin's clip preferences: the output is frame varying while the zebras may
// crawl, so that a caching host renders every frame of a still instead of repeating the
// first. Everything else stays the host's default.
#include "scope_motion.h"
#include "scope_plugin.h"

namespace {

// The parameter's current value, then its value at each key.
template <typename Param, typename Value, typename Read>
std::vector<Value> candidateValues(Param& param, Read read) {
  std::vector<Value> values{read(param, nullptr)};
  const unsigned keys = param.getNumKeys();
  for (unsigned k = 0; k < keys; ++k) {
    const double time = param.getKeyTime(static_cast<int>(k));
    values.push_back(read(param, &time));
  }
  return values;
}

}  // namespace

void VeyraScopePlugin::getClipPreferences(OFX::ClipPreferencesSetter& preferences) {
  Tessaro::Scope::MotionCandidates candidates;
  candidates.active = candidateValues<OFX::BooleanParam, bool>(
      *masterActive_,
      [](OFX::BooleanParam& p, const double* t) { return t ? p.getValueAtTime(*t) : p.getValue(); });
  candidates.mode =
      candidateValues<OFX::ChoiceParam, int>(*scopeMode_, [](OFX::ChoiceParam& p, const double* t) {
        int mode = 0;
        if (t)
          p.getValueAtTime(*t, mode);
        else
          p.getValue(mode);
        return mode;
      });
  const auto readDouble = [](OFX::DoubleParam& p, const double* t) {
    return t ? p.getValueAtTime(*t) : p.getValue();
  };
  candidates.opacity = candidateValues<OFX::DoubleParam, double>(*overlayOpacity_, readDouble);
  candidates.wipe = candidateValues<OFX::DoubleParam, double>(*splitWipe_, readDouble);
  preferences.setOutputFrameVarying(Tessaro::Scope::mayMoveWithTime(candidates));
}
