// Small text helpers for writing the manual as HTML: escaping, base64 and data URIs.
#pragma once

#include <string>
#include <string_view>

namespace Tessaro::Manual {

// Text for element content and attribute values: & < > " become entities.
std::string escapeHtml(std::string_view text);

// Standard base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string base64(std::string_view bytes);

// "data:<mediaType>;base64,<...>": a picture inside the page, so the manual needs no files
// or network beside it.
std::string dataUri(std::string_view mediaType, std::string_view bytes);

// A colour on the working 0 to 1 scale as the #rrggbb an 8-bit output would show: each
// component clamped, scaled by 255 and rounded the way the plug-ins write byte images.
std::string hexColour(float r, float g, float b);

}  // namespace Tessaro::Manual
