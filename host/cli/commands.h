// The commands of ofxhost.
#pragma once

#include "arguments.h"

namespace ofxhost::cli {

Outcome describeCommand(const Arguments& arguments);
Outcome renderCommand(const Arguments& arguments);
Outcome benchCommand(const Arguments& arguments);
Outcome scanCommand(const Arguments& arguments);

}  // namespace ofxhost::cli
