// Typed property sets: every object the host hands a plug-in carries one, created with
// the exact names, types and dimensions the API defines for that object. Anything else
// is refused with the API's status codes:
//   unknown name                      -> kOfxStatErrUnknown
//   wrong type (Int call on a string) -> kOfxStatErrValue (gets and sets alike)
//   index outside the dimension       -> kOfxStatErrBadIndex; a variable-dimension
//                                        property grows by one when set at index == size
//   plug-in write to a host-set value -> kOfxStatErrValue
//   value outside an enumerated set   -> kOfxStatErrValue
//   NULL value or result pointer      -> kOfxStatErrValue
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ofxCore.h"
#include "ofxhost/handles.h"

namespace ofxhost {

enum class PropertyType { Int, Double, String, Pointer };

// Who may write a property through the property suite; the host may write anything.
enum class Writer { Plugin, Host };

inline constexpr int kVariableDimension = -1;

class PropertySet {
 public:
  static constexpr HandleKind kHandleKind = HandleKind::PropertySet;

  // `what` names the object in messages, e.g. "clip 'Source'".
  explicit PropertySet(std::string what);
  // A copy of another set's properties (values, defaults and writers).
  PropertySet(const PropertySet& other, std::string what);
  PropertySet(const PropertySet&) = delete;
  PropertySet& operator=(const PropertySet&) = delete;

  OfxPropertySetHandle handle() const {
    return reinterpret_cast<OfxPropertySetHandle>(const_cast<PropertySet*>(this));
  }
  const std::string& what() const { return what_; }

  // Definitions. A fixed dimension takes exactly `dimension` defaults (missing ones are
  // zero or empty); a variable one starts with the defaults given.
  void defineInt(const std::string& name, int dimension, Writer writer, std::vector<int> defaults = {});
  void defineDouble(const std::string& name, int dimension, Writer writer, std::vector<double> defaults = {});
  void defineString(const std::string& name, int dimension, Writer writer,
                    std::vector<std::string> defaults = {}, std::vector<std::string> allowed = {});
  void definePointer(const std::string& name, int dimension, Writer writer);
  void setWriter(std::string_view name, Writer writer);
  bool has(std::string_view name) const;
  std::vector<std::string> names() const;
  // Writing OfxPropLabel also sets OfxPropShortLabel and OfxPropLongLabel (descriptors).
  void linkLabels() { linkLabels_ = true; }

  // The property suite's calls; `by` is checked against each property's writer.
  OfxStatus write(Writer by, std::string_view name, int index, int value);
  OfxStatus write(Writer by, std::string_view name, int index, double value);
  OfxStatus write(Writer by, std::string_view name, int index, const char* value);
  OfxStatus write(Writer by, std::string_view name, int index, void* value);
  OfxStatus writeN(Writer by, std::string_view name, int count, const int* values);
  OfxStatus writeN(Writer by, std::string_view name, int count, const double* values);
  OfxStatus writeN(Writer by, std::string_view name, int count, const char* const* values);
  OfxStatus writeN(Writer by, std::string_view name, int count, void* const* values);
  OfxStatus read(std::string_view name, int index, int* value) const;
  OfxStatus read(std::string_view name, int index, double* value) const;
  // The string stays valid until the property is next written.
  OfxStatus read(std::string_view name, int index, char** value) const;
  OfxStatus read(std::string_view name, int index, void** value) const;
  OfxStatus readN(std::string_view name, int count, int* values) const;
  OfxStatus readN(std::string_view name, int count, double* values) const;
  OfxStatus readN(std::string_view name, int count, char** values) const;
  OfxStatus readN(std::string_view name, int count, void** values) const;
  OfxStatus reset(Writer by, std::string_view name);
  OfxStatus dimension(std::string_view name, int* count) const;

  // The host's own access. A mistake here is a host bug: std::logic_error naming it.
  int getInt(std::string_view name, int index = 0) const;
  double getDouble(std::string_view name, int index = 0) const;
  std::string getString(std::string_view name, int index = 0) const;
  void* getPointer(std::string_view name, int index = 0) const;
  std::vector<int> getInts(std::string_view name) const;
  std::vector<double> getDoubles(std::string_view name) const;
  std::vector<std::string> getStrings(std::string_view name) const;
  int dimensionOf(std::string_view name) const;
  void setInt(std::string_view name, int index, int value);
  void setDouble(std::string_view name, int index, double value);
  void setString(std::string_view name, int index, const std::string& value);
  void setPointer(std::string_view name, int index, void* value);
  // Replace every value (a fixed dimension must match).
  void setInts(std::string_view name, const std::vector<int>& values);
  void setDoubles(std::string_view name, const std::vector<double>& values);
  void setStrings(std::string_view name, const std::vector<std::string>& values);

  struct Property {
    PropertyType type = PropertyType::Int;
    int dimension = 1;  // or kVariableDimension
    Writer writer = Writer::Plugin;
    std::vector<int> ints, intDefaults;
    std::vector<double> doubles, doubleDefaults;
    std::vector<std::string> strings, stringDefaults;
    std::vector<void*> pointers, pointerDefaults;
    std::vector<std::string> allowed;  // enumerated strings; empty means any
  };

 private:
  template <class T>
  OfxStatus writeOne(Writer by, std::string_view name, int index, const T& value);
  template <class T, class Source>
  OfxStatus writeMany(Writer by, std::string_view name, int count, const Source* values);
  template <class T, class Target>
  OfxStatus readOne(std::string_view name, int index, Target* value) const;
  template <class T, class Target>
  OfxStatus readMany(std::string_view name, int count, Target* values) const;
  template <class T>
  T hostGet(std::string_view name, int index) const;
  template <class T>
  std::vector<T> hostGetAll(std::string_view name) const;
  template <class T>
  void hostSet(std::string_view name, int index, const T& value);
  template <class T>
  void hostSetAll(std::string_view name, const std::vector<T>& values);

  Property& define(const std::string& name, PropertyType type, int dimension, Writer writer);
  const Property* find(std::string_view name) const;
  Property* find(std::string_view name);
  [[noreturn]] void hostFault(std::string_view name, const char* problem) const;

  std::string what_;
  std::map<std::string, Property, std::less<>> properties_;
  bool linkLabels_ = false;
  mutable std::recursive_mutex mutex_;
  HandleToken token_{kHandleKind, this};
};

}  // namespace ofxhost
