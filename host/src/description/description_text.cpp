// The readable listing of a plug-in description.
#include <cfloat>
#include <charconv>
#include <climits>
#include <sstream>

#include "ofxhost/description.h"

namespace ofxhost {

namespace {

// Writes a PluginDescription as indented lines for a person to read: the effect's own properties,
// its clips, its pages, and then the parameters in definition order. formatDescriptionText
// produces the whole listing and leaves each parameter to paramLine, which adds only the parts
// that say something, such as a script name that differs from the name or a range narrower than
// the type's. Numbers go through std::to_chars, which gives the shortest text that reads back as
// the same double and ignores the locale, so 0.1 prints as 0.1.
std::string number(double v) {
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // 32 are enough. to_chars writes no terminating zero, which is why the string is built from
  // result.ptr.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// Components are joined without a space, so {0.5, 1} gives 0.5,1 and stays distinct from the ", "
// between names in joined().
std::string numbers(const std::vector<double>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += number(values[i]);
  }
  return out;
}

std::string joined(const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    out += values[i];
  }
  return out;
}

const char* yesNo(bool value) { return value ? "yes" : "no"; }

// A range left at the type's extremes says nothing worth listing.
bool unbounded(const std::vector<double>& min, const std::vector<double>& max, ParamKind kind) {
  // The lowest double is -DBL_MAX; DBL_MIN is the smallest positive normal value. Both int
  // extremes are exact as doubles, so the comparisons below need no tolerance.
  const double lowest = isIntegerValued(kind) ? INT_MIN : -DBL_MAX;
  const double highest = isIntegerValued(kind) ? INT_MAX : DBL_MAX;
  // One component away from its extreme is enough for the range to be listed in full. Empty lists
  // have nothing to compare and count as unbounded.
  for (double v : min)
    if (v != lowest) return false;
  for (double v : max)
    if (v != highest) return false;
  return true;
}

// Returns the line without indentation or newline, which the caller adds, so it serves the pages
// and the flat list alike.
std::string paramLine(const ParamInfo& p) {
  std::ostringstream line;
  line << paramKindName(p.kind) << ' ' << p.name << " \"" << p.label << '"';
  if (p.scriptName != p.name) line << "; script name " << p.scriptName;
  if (p.hasDefault) {
    line << "; default ";
    if (isStringValued(p.kind))
      line << '"' << p.defaultValue.text << '"';
    else if (p.kind == ParamKind::Boolean && !p.defaultValue.numbers.empty())
      line << (p.defaultValue.numbers[0] != 0 ? "true" : "false");
    else
      line << numbers(p.defaultValue.numbers);
    // Only normalised defaults are marked; a canonical one prints as a bare number.
    if (p.defaultCoordinates == "normalised") line << " (normalised)";
  }
  // The hard range and the display range are tested separately, so either can appear alone. An
  // integer with minimum 0 and an untouched maximum prints as "range 0 .. 2147483647".
  if (isNumeric(p.kind) && !unbounded(p.min, p.max, p.kind))
    line << "; range " << numbers(p.min) << " .. " << numbers(p.max);
  if (isNumeric(p.kind) && !unbounded(p.displayMin, p.displayMax, p.kind))
    line << "; display " << numbers(p.displayMin) << " .. " << numbers(p.displayMax);
  if (p.kind == ParamKind::Choice) {
    line << "; options";
    // Each option is listed with its index because the default of a choice is printed as a number:
    // "default 1" refers to the option marked 1.
    for (std::size_t i = 0; i < p.options.size(); ++i)
      line << (i ? ", " : " ") << i << " \"" << p.options[i] << '"';
  }
  if (p.kind == ParamKind::Group) line << (p.open ? "; open" : "; closed");
  if (!p.parent.empty()) line << "; parent " << p.parent;
  if (!p.enabled) line << "; disabled";
  if (p.secret) line << "; secret";
  return line.str();
}

}  // namespace

std::string formatDescriptionText(const PluginDescription& d) {
  std::ostringstream out;
  out << d.label << " (" << d.identifier << ' ' << d.versionMajor << '.' << d.versionMinor << ")\n";
  out << "  grouping: " << d.grouping << '\n';
  out << "  description: " << d.description << '\n';
  out << "  contexts: " << joined(d.contexts) << " (described in " << d.context << ")\n";
  out << "  depths: " << joined(d.depths) << '\n';
  out << "  single instance: " << yesNo(d.singleInstance) << '\n';
  out << "  host frame threading: " << yesNo(d.hostFrameThreading) << '\n';
  out << "  multi-resolution: " << yesNo(d.supportsMultiResolution) << '\n';
  out << "  tiles: " << yesNo(d.supportsTiles) << '\n';
  out << "  temporal clip access: " << yesNo(d.temporalClipAccess) << '\n';
  out << "  render twice always: " << yesNo(d.renderTwiceAlways) << '\n';
  out << "  multiple clip depths: " << yesNo(d.multipleClipDepths) << '\n';
  out << "  multiple clip PARs: " << yesNo(d.multipleClipPARs) << '\n';
  out << "  render thread safety: " << d.renderThreadSafety << '\n';
  out << "  GPU render: OpenCL buffers " << d.gpu.openCLBuffers << "; OpenCL images " << d.gpu.openCLImages
      << "; CUDA " << d.gpu.cuda << "; CUDA streams " << d.gpu.cudaStream << "; Metal " << d.gpu.metal
      << "; OpenGL " << d.gpu.openGL << '\n';
  out << "Clips:\n";
  for (const ClipInfo& c : d.clips) {
    out << "  " << c.name << " \"" << c.label << "\": " << joined(c.components) << "; tiles "
        << yesNo(c.supportsTiles) << "; temporal access " << yesNo(c.temporalClipAccess) << "; optional "
        << yesNo(c.optional) << "; mask " << yesNo(c.isMask) << '\n';
  }
  // Parameters on a page are printed here and again in the list below, which also shows those that
  // are on no page.
  for (const PageInfo& page : d.pages) {
    out << "Page " << page.page.name << " \"" << page.page.label << "\":\n";
    for (const PageEntry& entry : page.entries) {
      // describePlugin sets the kind to skipRow, skipColumn or param, so the last branch handles
      // parameters.
      if (entry.kind == "skipRow")
        out << "  (skip row)\n";
      else if (entry.kind == "skipColumn")
        out << "  (skip column)\n";
      else
        out << "  " << paramLine(entry.param) << '\n';
    }
  }
  out << "Parameters in definition order:\n";
  for (const ParamInfo& p : d.params) out << "  " << paramLine(p) << '\n';
  return out.str();
}

}  // namespace ofxhost
