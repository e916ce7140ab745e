// Parameter operations of a host user: plain sets, keys, user edits and button presses,
// the instance-changed brackets they send, and value parsing and checking.
#include "ofxhost/instance.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "ofxhost/host.h"
#include "properties/property_schemas.h"

namespace ofxhost {

namespace {

// Plug-in edits answering plug-in edits deeper than this are a loop.
constexpr int kMaxChangeDepth = 16;

Outcome unknownParam(const std::string& name) {
  return Outcome::fail(Failure::Usage, "unknown parameter '" + name + "'");
}

// A production host asks the clip preferences again after a change of a parameter the
// effect named as a clip-preferences slave.
void noteChange(Instance& instance, const std::string& name) {
  for (const std::string& slave :
       instance.descriptor.props.getStrings(kOfxImageEffectPropClipPreferencesSlaveParam))
    if (slave == name) instance.clipPreferencesChanged = true;
}

void markAnimating(Param& p) {
  if (p.props.has(kOfxParamPropIsAnimating))
    p.props.setInt(kOfxParamPropIsAnimating, 0, p.keys.empty() ? 0 : 1);
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool parseNumber(const std::string& text, bool integer, double& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (integer) {
    long long v = 0;
    const auto [end, error] = std::from_chars(first, last, v);
    if (error != std::errc() || end != last) return false;
    out = static_cast<double>(v);
    return true;
  }
  const auto [end, error] = std::from_chars(first, last, out);
  return error == std::errc() && end == last && first != last;
}

}  // namespace

std::string checkValue(const Param& param, const ParamValue& value) {
  if (!hasValue(param.kind)) return "the parameter has no value";
  if (isStringValued(param.kind)) return {};
  const auto dims = static_cast<std::size_t>(valueDimension(param.kind));
  if (value.numbers.size() != dims) return "expected " + std::to_string(dims) + " value(s)";
  for (double v : value.numbers) {
    if (!std::isfinite(v)) return "values must be finite";
    if (isIntegerValued(param.kind) && (v != std::floor(v) || v < INT_MIN || v > INT_MAX))
      return "values must be whole numbers";
  }
  if (param.kind == ParamKind::Boolean && value.numbers[0] != 0 && value.numbers[0] != 1)
    return "a boolean is 0 or 1";
  if (param.kind == ParamKind::Choice) {
    const int options = param.props.dimensionOf(kOfxParamPropChoiceOption);
    if (value.numbers[0] < 0 || value.numbers[0] >= options)
      return "option " + std::to_string(static_cast<long long>(value.numbers[0])) + " is not between 0 and " +
             std::to_string(options - 1);
  }
  return {};
}

std::optional<ParamValue> parseParamValue(const Param& param, const std::string& text, std::string& problem) {
  ParamValue value;
  if (!hasValue(param.kind)) {
    problem = "the parameter has no value";
    return std::nullopt;
  }
  if (isStringValued(param.kind)) {
    value.text = text;
    return value;
  }
  if (param.kind == ParamKind::Boolean) {
    if (text == "1" || text == "true")
      value.numbers = {1};
    else if (text == "0" || text == "false")
      value.numbers = {0};
    else {
      problem = "'" + text + "' is not 0, 1, true or false";
      return std::nullopt;
    }
    return value;
  }
  const std::vector<std::string> parts = split(text, ',');
  const auto dims = static_cast<std::size_t>(valueDimension(param.kind));
  if (parts.size() != dims) {
    problem = "'" + text + "' is not " + std::to_string(dims) + " comma-separated number(s)";
    return std::nullopt;
  }
  for (const std::string& part : parts) {
    double v = 0;
    if (!parseNumber(part, isIntegerValued(param.kind), v)) {
      problem = "'" + part + "' is not " + (isIntegerValued(param.kind) ? "a whole number" : "a number");
      return std::nullopt;
    }
    value.numbers.push_back(v);
  }
  problem = checkValue(param, value);
  if (!problem.empty()) return std::nullopt;
  return value;
}

void storeValue(Param& param, const ParamValue& value) {
  std::lock_guard lock(param.instance.valueMutex);
  if (param.keys.empty())
    param.value = value;
  else
    param.keys[param.instance.time] = value;
}

Outcome moveToTime(Instance& instance, double time) {
  if (!std::isfinite(time)) return Outcome::fail(Failure::Usage, "the current time must be a finite number");
  instance.time = time;
  return Outcome::success();
}

Outcome setValue(Instance& instance, const std::string& name, const ParamValue& value) {
  Param* p = instance.findParam(name);
  if (!p) return unknownParam(name);
  if (const std::string problem = checkValue(*p, value); !problem.empty())
    return Outcome::fail(Failure::Usage, "bad value for parameter '" + name + "': " + problem);
  storeValue(*p, value);
  noteChange(instance, name);
  return Outcome::success();
}

Outcome setKey(Instance& instance, const std::string& name, double time, const ParamValue& value) {
  Param* p = instance.findParam(name);
  if (!p) return unknownParam(name);
  if (isStringValued(p->kind))
    return Outcome::fail(Failure::Usage, "parameter '" + name + "' cannot have keyframes in this host");
  if (const std::string problem = checkValue(*p, value); !problem.empty())
    return Outcome::fail(Failure::Usage, "bad value for parameter '" + name + "': " + problem);
  if (!std::isfinite(time)) return Outcome::fail(Failure::Usage, "bad key time for parameter '" + name + "'");
  {
    std::lock_guard lock(instance.valueMutex);
    p->keys[time] = value;
  }
  markAnimating(*p);
  noteChange(instance, name);
  return Outcome::success();
}

Outcome userEdit(Instance& instance, const std::string& name, const ParamValue& value) {
  if (Outcome set = setValue(instance, name, value); !set.ok()) return set;
  return sendParamChanged(instance, name, kOfxChangeUserEdited);
}

Outcome pressButton(Instance& instance, const std::string& name) {
  Param* p = instance.findParam(name);
  if (!p) return unknownParam(name);
  if (p->kind != ParamKind::PushButton)
    return Outcome::fail(Failure::Usage, "parameter '" + name + "' is not a push button");
  return sendParamChanged(instance, name, kOfxChangeUserEdited);
}

std::optional<ParamValue> valueAt(const Instance& instance, const std::string& name, double time) {
  const Param* p = instance.findParam(name);
  if (!p || !hasValue(p->kind)) return std::nullopt;
  std::lock_guard lock(instance.valueMutex);
  return valueAtTime(p->kind, p->value, p->keys, time);
}

Outcome sendParamChanged(Instance& instance, const std::string& name, const std::string& reason) {
  Host& host = instance.host;
  const std::string who = "plug-in '" + host.pluginIdentifier() + "'";
  if (instance.changeDepth >= kMaxChangeDepth)
    return Outcome::fail(Failure::Plugin,
                         who + " kept changing parameters from its own changes ('" + name + "')");
  const int failuresBefore = instance.changeFailures;
  noteChange(instance, name);
  ++instance.changeDepth;
  PropertySet beginArgs("beginInstanceChanged arguments");
  schema::defineChangeBracketArgs(beginArgs, reason);
  const OfxStatus begin =
      host.callAction(kOfxActionBeginInstanceChanged, instance.handle(), &beginArgs, nullptr, {}, reason);
  PropertySet changedArgs("instanceChanged arguments");
  schema::defineInstanceChangedArgs(changedArgs, kOfxTypeParameter, name, reason, instance.time);
  const OfxStatus changed =
      host.callAction(kOfxActionInstanceChanged, instance.handle(), &changedArgs, nullptr, name, reason);
  PropertySet endArgs("endInstanceChanged arguments");
  schema::defineChangeBracketArgs(endArgs, reason);
  const OfxStatus end =
      host.callAction(kOfxActionEndInstanceChanged, instance.handle(), &endArgs, nullptr, {}, reason);
  --instance.changeDepth;
  const std::pair<const char*, OfxStatus> answers[] = {{kOfxActionBeginInstanceChanged, begin},
                                                       {kOfxActionInstanceChanged, changed},
                                                       {kOfxActionEndInstanceChanged, end}};
  for (const auto& [action, status] : answers) {
    if (status != kOfxStatOK && status != kOfxStatReplyDefault)
      return Outcome::fail(Failure::Plugin, who + " answered " + action + " for '" + name + "' (" + reason +
                                                ") with " + describeStatus(status));
  }
  if (instance.changeFailures > failuresBefore)
    return Outcome::fail(Failure::Plugin,
                         who + " failed a change it caused itself while handling '" + name + "'");
  return Outcome::success();
}

}  // namespace ofxhost
