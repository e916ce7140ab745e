// Describing in a context, creating and destroying instances: the descriptors' checks,
// building each instance's parameters and clips, and the actions around them.
#include <algorithm>

#include "images/fetched_images.h"
#include "ofxhost/host.h"
#include "properties/property_schemas.h"
#include "properties/spatial_defaults.h"

namespace ofxhost {

namespace {

// Describes the loaded plug-in in a context, then creates and destroys effect instances from that
// description. createInstance starts with describeInContext, which keeps each accepted descriptor
// for reuse, so the describe action isn't repeated for a context that succeeded. The params and
// clips of an instance are built from that descriptor before the plug-in sees the instance.
// Plug-in failures come back as Outcomes, and several are also recorded as faults on the host.
bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

ParamValue defaultValueOf(const PropertySet& props, ParamKind kind) {
  ParamValue value;
  // Kinds that carry no value, such as groups and pages, give an empty ParamValue.
  if (!hasValue(kind)) return value;
  if (isStringValued(kind)) {
    value.text = props.getString(kOfxParamPropDefault);
  } else if (isIntegerValued(kind)) {
    // Integers go into the same list of numbers as doubles, one entry per dimension.
    for (int v : props.getInts(kOfxParamPropDefault)) value.numbers.push_back(v);
  } else {
    value.numbers = props.getDoubles(kOfxParamPropDefault);
  }
  return value;
}

// What each context requires of a description: its clips, and a parameter the host drives.
struct ContextRequirements {
  std::vector<const char*> clips;
  // Null when the context asks for no such parameter.
  const char* doubleParam = nullptr;
};

ContextRequirements requirementsOf(const std::string& context) {
  if (context == kOfxImageEffectContextFilter || context == kOfxImageEffectContextPaint)
    return {{kOfxImageEffectOutputClipName, kOfxImageEffectSimpleSourceClipName}};
  if (context == kOfxImageEffectContextTransition)
    return {{kOfxImageEffectOutputClipName, kOfxImageEffectTransitionSourceFromClipName,
             kOfxImageEffectTransitionSourceToClipName},
            kOfxImageEffectTransitionParamName};
  if (context == kOfxImageEffectContextRetimer)
    return {{kOfxImageEffectOutputClipName, kOfxImageEffectSimpleSourceClipName},
            kOfxImageEffectRetimerParamName};
  // General and generator: only the output.
  return {{kOfxImageEffectOutputClipName}};
}

// The first thing a context requires that the description lacks; empty if nothing.
std::string missingRequirement(const EffectDescriptor& d) {
  const ContextRequirements needs = requirementsOf(d.context);
  for (const char* clip : needs.clips)
    if (!d.findClip(clip)) return "defines no '" + std::string(clip) + "' clip";
  if (needs.doubleParam) {
    const ParamDescriptor* p = d.findParam(needs.doubleParam);
    // The right name with another kind counts as missing too.
    if (!p || p->kind != ParamKind::Double)
      return "defines no '" + std::string(needs.doubleParam) + "' double parameter";
  }
  return {};
}

// Page entries that name no parameter: production hosts skip them, a strict host refuses.
std::vector<std::string> pageEntryProblems(const EffectDescriptor& d) {
  std::vector<std::string> problems;
  for (const auto& p : d.params) {
    if (p->kind != ParamKind::Page) continue;
    for (const std::string& child : p->props.getStrings(kOfxParamPropPageChild)) {
      // These two entries are layout marks that a page may hold among its parameters.
      if (child == kOfxParamPageSkipRow || child == kOfxParamPageSkipColumn) continue;
      if (!d.findParam(child))
        problems.push_back("page '" + p->name + "' lists '" + child + "', which is not a parameter");
    }
  }
  return problems;
}

// Problems in what describeInContext left behind that no status reports.
std::vector<std::string> layoutProblems(const EffectDescriptor& d) {
  std::vector<std::string> problems;
  for (const auto& p : d.params) {
    const std::string parent = p->props.getString(kOfxParamPropParent);
    // An empty parent means the parameter sits at the top level.
    if (!parent.empty()) {
      const ParamDescriptor* group = d.findParam(parent);
      if (!group || group->kind != ParamKind::Group)
        problems.push_back("parameter '" + p->name + "' names '" + parent +
                           "' as its parent, which is not a group");
    }
    if (p->kind == ParamKind::Choice) {
      // Options count from 0: with 3 options the defaults 0 to 2 pass, and 3 is reported as
      // "option 3 of 3". No options at all is tested first, as no default could be right then.
      const int options = p->props.dimensionOf(kOfxParamPropChoiceOption);
      const int chosen = p->props.getInt(kOfxParamPropDefault);
      if (options == 0)
        problems.push_back("choice '" + p->name + "' has no options");
      else if (chosen < 0 || chosen >= options)
        problems.push_back("choice '" + p->name + "' defaults to option " + std::to_string(chosen) + " of " +
                           std::to_string(options));
    }
  }
  for (const std::string& page : d.props.getStrings(kOfxPluginPropParamPageOrder)) {
    // The name must belong to a parameter of kind Page; another parameter of that name is reported
    // like a missing one.
    const ParamDescriptor* p = d.findParam(page);
    if (!p || p->kind != ParamKind::Page)
      problems.push_back("the page order lists '" + page + "', which is not a page");
  }
  for (const auto& c : d.clips)
    if (c->props.dimensionOf(kOfxImageEffectPropSupportedComponents) == 0)
      problems.push_back("clip '" + c->name + "' supports no components");
  return problems;
}

}  // namespace

// Compares names exactly and returns the first match, or null. The descriptor still owns the
// result, so the pointer must not outlive it.
ClipDescriptor* EffectDescriptor::findClip(const std::string& name) const {
  for (const auto& c : clips)
    if (c->name == name) return c.get();
  return nullptr;
}

ParamDescriptor* EffectDescriptor::findParam(const std::string& name) const {
  for (const auto& p : params)
    if (p->name == name) return p.get();
  return nullptr;
}

Param* Instance::findParam(const std::string& name) const {
  for (const auto& p : params)
    if (p->name == name) return p.get();
  return nullptr;
}

Clip* Instance::findClip(const std::string& name) const {
  for (const auto& c : clips)
    if (c->name == name) return c.get();
  return nullptr;
}

// Starts from a copy of the descriptor's properties under a label of its own, so changes on the
// instance leave the descriptor alone. The value is worked out from the descriptor's properties,
// not from the converted copy.
Param::Param(Instance& owner, const ParamDescriptor& descriptor)
    : instance(owner),
      name(descriptor.name),
      kind(descriptor.kind),
      props(descriptor.props, "parameter '" + descriptor.name + "'") {
  schema::convertToParamInstance(props, kind);
  // The properties keep the default as declared; the value starts where it points.
  value =
      instanceDefault(descriptor.props, kind, defaultValueOf(descriptor.props, kind), owner.host.settings());
}

// Unlike a Param, a clip starts with an empty property set, which defineClipInstance fills from
// the descriptor and the host's settings.
Clip::Clip(Instance& owner, const ClipDescriptor& descriptor)
    : instance(owner), name(descriptor.name), props("clip '" + descriptor.name + "'") {
  schema::defineClipInstance(props, descriptor.props, owner.host.settings());
  // Until a render says otherwise: the first components the clip and the host share.
  for (const std::string& c : descriptor.props.getStrings(kOfxImageEffectPropSupportedComponents)) {
    // The clip's own order decides: one that lists alpha, RGB and RGBA starts as RGB. With neither
    // RGB nor RGBA in the list, the values set by defineClipInstance stay.
    if (c == kOfxImageComponentRGBA || c == kOfxImageComponentRGB) {
      props.setString(kOfxImageEffectPropComponents, 0, c);
      props.setString(kOfxImageClipPropUnmappedComponents, 0, c);
      break;
    }
  }
}

// Walks the plug-in's list, not the host's, so the plug-in's order of preference decides. Gives
// nothing when no plug-in is loaded or no context is shared.
std::optional<std::string> Host::defaultContext() const {
  if (!descriptor_) return std::nullopt;
  for (const std::string& c : descriptor_->props.getStrings(kOfxImageEffectPropSupportedContexts))
    if (contains(settings_.contexts, c)) return c;
  return std::nullopt;
}

// Each context is kept only after passing all checks, so a failed attempt runs the action again
// the next time. result may be null and is written only on success.
Outcome Host::describeInContext(const std::string& context, EffectDescriptor** result) {
  if (!descriptor_) return Outcome::fail(Failure::Plugin, "no plug-in is loaded");
  for (const auto& d : contextDescriptors_) {
    if (d->context == context) {
      if (result) *result = d.get();
      return Outcome::success();
    }
  }
  const std::string who = "plug-in '" + identifier_ + "'";
  // A context the host doesn't offer is the caller's mistake (Usage); one the plug-in doesn't list
  // is reported against the plug-in.
  if (!contains(settings_.contexts, context))
    return Outcome::fail(Failure::Usage, "the host does not offer context '" + context + "'");
  if (!contains(descriptor_->props.getStrings(kOfxImageEffectPropSupportedContexts), context))
    return Outcome::fail(Failure::Plugin, who + " does not support context '" + context + "'");
  // Built from the plug-in's general descriptor, and owned locally until accepted, so each early
  // return below discards it.
  auto d = std::make_unique<EffectDescriptor>(*this, *descriptor_, context);
  PropertySet inArgs("describeInContext arguments");
  schema::defineDescribeInContextArgs(inArgs, context);
  // Set only while the action runs. callAction catches what the plug-in throws, so the flag is
  // cleared after a plug-in exception too.
  d->describing = true;
  const OfxStatus status = callAction(kOfxImageEffectActionDescribeInContext, d->handle(), &inArgs, nullptr);
  d->describing = false;
  if (status == kOfxStatErrMissingHostFeature)
    return Outcome::fail(Failure::Plugin, who + " declined context '" + context + "'");
  // Only kOfxStatOK will do here; kOfxStatReplyDefault counts as failure, unlike in
  // createInstance.
  if (status != kOfxStatOK)
    return Outcome::fail(Failure::Plugin,
                         who + " failed to describe context '" + context + "': " + describeStatus(status));
  // Checked before the layout, and returned without recording a fault.
  if (const std::string missing = missingRequirement(*d); !missing.empty())
    return Outcome::fail(Failure::Plugin, who + " " + missing + " in context '" + context + "'");
  std::vector<std::string> problems = layoutProblems(*d);
  for (std::string& entry : pageEntryProblems(*d)) {
    // A strict host adds the entry to the problems, which fails the description; otherwise it
    // becomes a warning and the description can still be accepted.
    if (settings_.strict)
      problems.push_back(std::move(entry));
    else
      recordWarning(who + " described context '" + context + "' loosely: " + entry + " (skipped)");
  }
  // All problems are recorded, while the Outcome below quotes just the first.
  for (const std::string& problem : problems) recordFault(problem);
  if (!problems.empty())
    return Outcome::fail(Failure::Plugin,
                         who + " described context '" + context + "' wrongly: " + problems.front());
  // Taken before the move, which empties d; the descriptor itself stays at the same address.
  if (result) *result = d.get();
  contextDescriptors_.push_back(std::move(d));
  return Outcome::success();
}

// Describes the context first if that hasn't been done, and passes on its failure unchanged.
Outcome Host::createInstance(const std::string& context, Instance** result) {
  EffectDescriptor* d = nullptr;
  if (Outcome described = describeInContext(context, &d); !described.ok()) return described;
  auto inst = std::make_unique<Instance>(*this, *d, "effect instance");
  schema::defineEffectInstance(inst->props, context, descriptor_->handle(), settings_,
                               d->props.getInt(kOfxImageEffectPropSupportsTiles));
  // Params and clips must exist before the create action, since the plug-in may look them up while
  // it runs. They keep the descriptor's order.
  for (const auto& p : d->params) inst->params.push_back(std::make_unique<Param>(*inst, *p));
  for (const auto& c : d->clips) inst->clips.push_back(std::make_unique<Clip>(*inst, *c));
  inst->time = settings_.firstFrame;
  inst->creating = true;
  const OfxStatus status = callAction(kOfxActionCreateInstance, inst->handle(), nullptr, nullptr);
  inst->creating = false;
  // kOfxStatReplyDefault means the plug-in had nothing to do for this action, which is fine. On
  // any other failure inst is discarded and never enters instances_.
  if (status != kOfxStatOK && status != kOfxStatReplyDefault)
    return Outcome::fail(Failure::Plugin, "plug-in '" + identifier_ +
                                              "' failed to create an instance in context '" + context +
                                              "': " + describeStatus(status));
  if (result) *result = inst.get();
  instances_.push_back(std::move(inst));
  return Outcome::success();
}

// Once the instance is found it is removed even if the plug-in reports failure, so the caller's
// reference is dead afterwards either way.
Outcome Host::destroyInstance(Instance& instance) {
  // Compares addresses only, so an instance this host doesn't own is refused before any action is
  // called on it.
  const auto found = std::find_if(instances_.begin(), instances_.end(),
                                  [&](const std::unique_ptr<Instance>& i) { return i.get() == &instance; });
  if (found == instances_.end()) return Outcome::fail(Failure::Plugin, "no such instance");
  const OfxStatus status = callAction(kOfxActionDestroyInstance, instance.handle(), nullptr, nullptr);
  const std::string who = "plug-in '" + identifier_ + "'";
  std::string problem;
  if (status != kOfxStatOK && status != kOfxStatReplyDefault)
    problem = who + " failed to destroy an instance: " + describeStatus(status);
  // Looked at after the action, which is the plug-in's last chance to clear the pointer. Leaving
  // it set is recorded but doesn't fail the call.
  if (instance.props.getPointer(kOfxPropInstanceData) != nullptr)
    recordFault(who + " left its instance data set after destroy");
  {
    // The inner block matters: the mutex belongs to the instance, so it must be unlocked before
    // erase destroys it.
    std::lock_guard lock(instance.imageMutex);
    // Images the plug-in still holds are untracked here, while the instance's list of them still
    // exists.
    for (const auto& entry : instance.outstanding) untrackImage(entry.first);
    instance.outstanding.clear();
  }
  instances_.erase(found);
  if (!problem.empty()) {
    recordFault(problem);
    return Outcome::fail(Failure::Plugin, problem);
  }
  return Outcome::success();
}

}  // namespace ofxhost
