// What each control of the two plug-ins does, in a colourist's words, by script name.
#pragma once

#include "parameter_table.h"

namespace Tessaro::Manual {

const ParameterNotes& scopeNotes();
const ParameterNotes& barsNotes();

}  // namespace Tessaro::Manual
