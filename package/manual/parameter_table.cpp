// Parameter rows: control, kind, default and range from the description, the explanation
// from the manual's notes.
#include "parameter_table.h"

#include <cstdio>
#include <set>

#include "html_text.h"

namespace Tessaro::Manual {

namespace {

using ofxhost::ParamInfo;
using ofxhost::ParamKind;

// Six significant digits without trailing zeros: a float 0.1 widened to double prints as "0.1",
// not 0.100000001490116, while 1234567 turns into "1.23457e+06". The longest such text fits easily
// in 32 characters.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Groups never get here, since parameterTable writes their rows itself; a kind without a word of
// its own reads "Control".
std::string kindName(ParamKind kind) {
  switch (kind) {
    case ParamKind::PushButton: return "Button";
    case ParamKind::Boolean: return "Checkbox";
    case ParamKind::Choice: return "Menu";
    case ParamKind::Double: return "Slider";
    case ParamKind::RGB: return "Colour";
    case ParamKind::Integer: return "Whole number";
    default: return "Control";
  }
}

// A parameter without a default, or whose default holds no numbers, gets a dash. That early return
// is what makes values[0] valid in every case below.
std::string defaultText(const ParamInfo& param) {
  if (!param.hasDefault || param.defaultValue.numbers.empty()) return "&mdash;";
  const std::vector<double>& values = param.defaultValue.numbers;
  switch (param.kind) {
    case ParamKind::Boolean: return values[0] != 0.0 ? "On" : "Off";
    case ParamKind::Choice: {
      const auto index = static_cast<std::size_t>(values[0]);
      // The default of a menu is an index counted from 0: with three options, 1 shows the second
      // option's text, while 3 has no option and shows as the number itself.
      return index < param.options.size() ? escapeHtml(param.options[index]) : number(values[0]);
    }
    case ParamKind::RGB: {
      const std::string swatch = hexColour(static_cast<float>(values[0]), static_cast<float>(values[1]),
                                           static_cast<float>(values[2]));
      return "<span style=\"display:inline-block;width:0.9em;height:0.9em;border:1px solid #888;background:" +
             swatch + "\"></span> " + number(values[0]) + ", " + number(values[1]) + ", " + number(values[2]);
    }
    default: return number(values[0]);
  }
}

// Only the first dimension is shown. The slider's range is added when either end differs from the
// hard limits: limits 0 to 10 with a slider of 0 to 1 give "0 to 10 (slider 0 to 1)", equal ranges
// give just "0 to 10".
std::string rangeText(const ParamInfo& param) {
  if (param.min.empty() || param.max.empty()) return "&mdash;";
  std::string text = number(param.min[0]) + " to " + number(param.max[0]);
  if (!param.displayMin.empty() && !param.displayMax.empty() &&
      (param.displayMin[0] != param.min[0] || param.displayMax[0] != param.max[0]))
    text += " (slider " + number(param.displayMin[0]) + " to " + number(param.displayMax[0]) + ")";
  return text;
}

// Empty for a parameter without options, so the caller can append the result to every row.
std::string optionList(const ParamInfo& param) {
  if (param.options.empty()) return "";
  std::string list = "<ul style=\"margin:0.3em 0 0 1.2em;padding:0\">";
  for (const std::string& option : param.options) list += "<li>" + escapeHtml(option) + "</li>";
  return list + "</ul>";
}

}  // namespace

// A successful result is never empty, as it holds at least the heading row. `problem` is written
// only on failure, so a caller that tests it must pass it in empty.
std::string parameterTable(const ofxhost::PluginDescription& description, const ParameterNotes& notes,
                           std::string& problem) {
  std::string html =
      "<table class=\"params\">\n<tr><th>Control</th><th>Kind</th><th>Default</th><th>Range</th>"
      "<th>What it does</th></tr>\n";
  // Script names that have a row. Both checks after the page loop compare against this set, so it
  // must be complete before they run.
  std::set<std::string> listed;
  for (const ofxhost::PageInfo& page : description.pages) {
    for (const ofxhost::PageEntry& entry : page.entries) {
      if (entry.kind != "param") continue;
      const ParamInfo& param = entry.param;
      const auto note = notes.find(param.scriptName);
      if (note == notes.end()) {
        problem = "no explanation for parameter '" + param.scriptName + "' of " + description.label;
        return "";
      }
      listed.insert(param.scriptName);
      if (param.kind == ParamKind::Group) {
        // The label is plain text and is escaped; the note is already HTML and goes in as it is.
        // The cell spans all five columns because a section has no default or range.
        html += "<tr class=\"group\"><td colspan=\"5\"><b>" + escapeHtml(param.label) + "</b> (section, " +
                (param.open ? "open" : "closed") + " at first) &mdash; " + note->second + "</td></tr>\n";
        continue;
      }
      html += "<tr><td><b>" + escapeHtml(param.label) + "</b></td><td>" + kindName(param.kind) + "</td><td>" +
              defaultText(param) + "</td><td>" + rangeText(param) + "</td><td>" + note->second +
              optionList(param) + "</td></tr>\n";
    }
  }
  // A parameter missing from the pages would otherwise vanish silently from the manual. Pages are
  // exempt: they are what the loop above walks, not rows.
  for (const ParamInfo& param : description.params) {
    if (param.kind != ParamKind::Page && !listed.count(param.scriptName)) {
      problem = "parameter '" + param.scriptName + "' of " + description.label + " is on no page";
      return "";
    }
  }
  // The reverse check finds notes left behind when a parameter is renamed or removed.
  for (const auto& [name, text] : notes) {
    if (!listed.count(name)) {
      problem = "explanation for '" + name + "', which " + description.label + " does not have";
      return "";
    }
  }
  return html + "</table>\n";
}

}  // namespace Tessaro::Manual
