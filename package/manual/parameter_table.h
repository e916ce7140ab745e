// The parameter tables of the manual, written from a plug-in's own description as the host
// reads it, so labels, defaults, ranges and options cannot drift from the plug-in.
#pragma once

#include <map>
#include <string>

#include "ofxhost/description.h"

namespace Tessaro::Manual {

// Explanations by script name, as HTML fragments written for the manual.
using ParameterNotes = std::map<std::string, std::string>;

// One table row per group and parameter in page order (skip rows left out). Answers an
// empty string and sets `problem` when a parameter has no explanation, or an explanation
// names a parameter the plug-in does not have: the manual then covers exactly the page.
std::string parameterTable(const ofxhost::PluginDescription& description, const ParameterNotes& notes,
                           std::string& problem);

}  // namespace Tessaro::Manual
