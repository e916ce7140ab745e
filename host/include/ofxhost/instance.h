// What a user of the host does with an instance: set parameter values (plainly, as keys,
// or as a user edit that the plug-in is told about), press buttons, read values.
#pragma once

#include <optional>
#include <string>

#include "ofxhost/objects.h"
#include "ofxhost/outcome.h"
#include "ofxhost/param_value.h"

namespace ofxhost {

// Moves the instance's current time, as a user moves along the time line before editing:
// plain sets of keyed parameters then set their key there, and instance-changed actions
// carry it. A time that is not finite is a usage failure.
Outcome moveToTime(Instance& instance, double time);
// A plain set: no instance-changed action. With keys present it sets the key at the
// instance's current time (as a host with keyframes does when the user edits).
Outcome setValue(Instance& instance, const std::string& name, const ParamValue& value);
// Adds or replaces the key at `time`.
Outcome setKey(Instance& instance, const std::string& name, double time, const ParamValue& value);
// A set followed by the user-edited instance-changed bracket.
Outcome userEdit(Instance& instance, const std::string& name, const ParamValue& value);
// A push-button press: the user-edited bracket for the button.
Outcome pressButton(Instance& instance, const std::string& name);
// The value at a time; nullopt for an unknown or valueless parameter.
std::optional<ParamValue> valueAt(const Instance& instance, const std::string& name, double time);

// Sends begin/instanceChanged/end for a parameter with a change reason. Fails if the
// plug-in answers any of them (or a bracket nested in them) with an error.
Outcome sendParamChanged(Instance& instance, const std::string& name, const std::string& reason);

// Checks a value against the parameter (dimension, boolean 0/1, choice index in range,
// finite numbers); returns the problem or an empty string.
std::string checkValue(const Param& param, const ParamValue& value);

// Parses a command-line value for a parameter: booleans 0/1/true/false, choices by
// option index, integers, doubles, colours and 2D/3D values as comma lists "r,g,b".
std::optional<ParamValue> parseParamValue(const Param& param, const std::string& text, std::string& problem);

// Stores a value: the plain value without keys, else the key at the current time.
void storeValue(Param& param, const ParamValue& value);

}  // namespace ofxhost
