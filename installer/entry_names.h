// Safety rules for entry names, which come from the package and so from outside: a name must
// be a plain relative path that stays strictly inside the folder it is joined to.
#pragma once

#include <filesystem>

#include "installer/wide_text.h"

namespace Tessaro::Installer {

// True for a relative path of "/"-separated elements, each a name Windows accepts as an
// ordinary file name: not empty, no "." or ".." (nor any element ending in a dot or a
// space, which Windows trims), no backslash, colon, control character or any of <>"|?*, and
// no reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, also with an extension).
bool isSafeEntryName(const WideString& name);

// True when `path` lies inside `base` and is not `base` itself, compared lexically.
bool liesStrictlyInside(const std::filesystem::path& path, const std::filesystem::path& base);

}  // namespace Tessaro::Installer
