// Typed property sets: storage, the suite-facing checked access and the host's own access.
#include "ofxhost/property_set.h"

#include <algorithm>
#include <stdexcept>

namespace ofxhost {

namespace {

// Maps a C++ value type to its PropertyType tag. The primary template has no body, so asking for a
// type other than the four specialised below fails to build instead of yielding a wrong tag.
template <class T>
constexpr PropertyType typeOf();
template <>
constexpr PropertyType typeOf<int>() {
  return PropertyType::Int;
}
template <>
constexpr PropertyType typeOf<double>() {
  return PropertyType::Double;
}
template <>
constexpr PropertyType typeOf<std::string>() {
  return PropertyType::String;
}
template <>
constexpr PropertyType typeOf<void*>() {
  return PropertyType::Pointer;
}

// Picks the vector of a property that holds values of type T. It does not look at the property's
// type tag, so callers compare that with typeOf<T>() first; a mismatch would quietly give a vector
// the property does not use.
template <class T>
std::vector<T>& valuesOf(PropertySet::Property& p);
template <>
std::vector<int>& valuesOf<int>(PropertySet::Property& p) {
  return p.ints;
}
template <>
std::vector<double>& valuesOf<double>(PropertySet::Property& p) {
  return p.doubles;
}
template <>
std::vector<std::string>& valuesOf<std::string>(PropertySet::Property& p) {
  return p.strings;
}
template <>
std::vector<void*>& valuesOf<void*>(PropertySet::Property& p) {
  return p.pointers;
}

// The cast lets the const form reuse the specialisations above. They merely return a reference to
// a member, and the result is const again here, so nothing is modified.
template <class T>
const std::vector<T>& valuesOf(const PropertySet::Property& p) {
  return valuesOf<T>(const_cast<PropertySet::Property&>(p));
}

// The same choice for the default values, which reset() copies back over the current ones.
template <class T>
std::vector<T>& defaultsOf(PropertySet::Property& p);
template <>
std::vector<int>& defaultsOf<int>(PropertySet::Property& p) {
  return p.intDefaults;
}
template <>
std::vector<double>& defaultsOf<double>(PropertySet::Property& p) {
  return p.doubleDefaults;
}
template <>
std::vector<std::string>& defaultsOf<std::string>(PropertySet::Property& p) {
  return p.stringDefaults;
}
template <>
std::vector<void*>& defaultsOf<void*>(PropertySet::Property& p) {
  return p.pointerDefaults;
}

// Converts what a plug-in passed into the stored type; false for a NULL string.
bool convertIn(const char* in, std::string& out) {
  if (!in) return false;
  out = in;
  return true;
}
// Used where the passed and stored types are the same. For a string property the source is a const
// char*, T cannot be deduced from both arguments, and the overload above is taken.
template <class T>
bool convertIn(const T& in, T& out) {
  out = in;
  return true;
}

// Hands out a pointer into the set's own string, not a copy. It holds until that string is changed
// or destroyed, so a caller that needs the text for longer must copy it. The const_cast is there
// because the out-parameter is a plain char**; the text is not meant to be written through it.
void convertOut(const std::string& in, char** out) { *out = const_cast<char*>(in.c_str()); }
template <class T>
void convertOut(const T& in, T* out) {
  *out = in;
}

template <class T>
bool isAllowed(const PropertySet::Property&, const T&) {
  return true;
}
// Strings alone can be limited to a list of choices. An empty list means that any text is
// accepted, and matching is exact, including case.
template <>
bool isAllowed<std::string>(const PropertySet::Property& p, const std::string& value) {
  return p.allowed.empty() || std::find(p.allowed.begin(), p.allowed.end(), value) != p.allowed.end();
}

const char* kLabel = "OfxPropLabel";

}  // namespace

PropertySet::PropertySet(std::string what) : what_(std::move(what)) {}

// Locks the source, not the new set, which no other thread can reach during construction. Values,
// defaults, writers and allowed lists are all copied, while pointer properties copy just the
// address, so both sets then refer to the same objects. The new description replaces the source's
// in fault messages.
PropertySet::PropertySet(const PropertySet& other, std::string what) : what_(std::move(what)) {
  std::lock_guard lock(other.mutex_);
  properties_ = other.properties_;
  linkLabels_ = other.linkLabels_;
}

PropertySet::Property& PropertySet::define(const std::string& name, PropertyType type, int dimension,
                                           Writer writer) {
  if (dimension != kVariableDimension && dimension < 1) hostFault(name, "defined with a dimension below 1");
  std::lock_guard lock(mutex_);
  Property& p = properties_[name];
  // Starts from a blank property, so defining a name again drops its earlier values, defaults and
  // allowed list rather than merging with them.
  p = Property{};
  p.type = type;
  p.dimension = dimension;
  p.writer = writer;
  return p;
}

namespace {

// Sets the defaults and the current values together. For a fixed dimension the list is padded with
// zero values or cut to fit: dimension 3 with {1} becomes {1, 0, 0}. From then on the vector's
// size equals the dimension, which the index checks below rely on. A variable dimension keeps
// exactly the list given, which may be empty.
template <class T>
void fillDefaults(PropertySet::Property& p, std::vector<T> defaults) {
  if (p.dimension != kVariableDimension) defaults.resize(static_cast<std::size_t>(p.dimension), T{});
  // The copy has to come before the move on the next line, which gives the list away.
  defaultsOf<T>(p) = defaults;
  valuesOf<T>(p) = std::move(defaults);
}

}  // namespace

void PropertySet::defineInt(const std::string& name, int dimension, Writer writer,
                            std::vector<int> defaults) {
  Property& p = define(name, PropertyType::Int, dimension, writer);
  fillDefaults(p, std::move(defaults));
}

void PropertySet::defineDouble(const std::string& name, int dimension, Writer writer,
                               std::vector<double> defaults) {
  Property& p = define(name, PropertyType::Double, dimension, writer);
  fillDefaults(p, std::move(defaults));
}

void PropertySet::defineString(const std::string& name, int dimension, Writer writer,
                               std::vector<std::string> defaults, std::vector<std::string> allowed) {
  Property& p = define(name, PropertyType::String, dimension, writer);
  // Set after define(), which has just cleared the list.
  p.allowed = std::move(allowed);
  fillDefaults(p, std::move(defaults));
}

// Takes no defaults: a fixed dimension starts as that many null pointers, a variable one starts
// empty.
void PropertySet::definePointer(const std::string& name, int dimension, Writer writer) {
  Property& p = define(name, PropertyType::Pointer, dimension, writer);
  fillDefaults(p, std::vector<void*>{});
}

// Changes who may write the property from now on; its values, defaults and allowed list stay as
// they are.
void PropertySet::setWriter(std::string_view name, Writer writer) {
  std::lock_guard lock(mutex_);
  Property* p = find(name);
  if (!p) hostFault(name, "is not defined");
  p->writer = writer;
}

bool PropertySet::has(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return find(name) != nullptr;
}

std::vector<std::string> PropertySet::names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> result;
  for (const auto& entry : properties_) result.push_back(entry.first);
  return result;
}

// Takes no lock itself, so callers hold mutex_ for the lookup and for as long as they use the
// returned pointer.
const PropertySet::Property* PropertySet::find(std::string_view name) const {
  const auto found = properties_.find(name);
  return found == properties_.end() ? nullptr : &found->second;
}

PropertySet::Property* PropertySet::find(std::string_view name) {
  const auto found = properties_.find(name);
  return found == properties_.end() ? nullptr : &found->second;
}

// Always throws, so callers may use the property pointer after a failed check without a further
// test. It takes no lock and can be called with or without mutex_ held; a held lock_guard releases
// the mutex as the exception passes.
void PropertySet::hostFault(std::string_view name, const char* problem) const {
  throw std::logic_error("host property '" + std::string(name) + "' of " + what_ + " " + problem);
}

// ---- suite-facing access -------------------------------------------------------------

template <class T>
OfxStatus PropertySet::writeOne(Writer by, std::string_view name, int index, const T& value) {
  // One lock covers lookup, checks and store, so another thread using this set sees the value
  // either before or after the write.
  std::lock_guard lock(mutex_);
  Property* p = find(name);
  if (!p) return kOfxStatErrUnknown;
  if (p->type != typeOf<T>()) return kOfxStatErrValue;
  // The host passes Writer::Host and so gets past this check, but the type, allowed list and index
  // checks apply to it as well.
  if (by == Writer::Plugin && p->writer == Writer::Host) return kOfxStatErrValue;
  if (!isAllowed(*p, value)) return kOfxStatErrValue;
  std::vector<T>& values = valuesOf<T>(*p);
  if (index < 0) return kOfxStatErrBadIndex;
  const auto at = static_cast<std::size_t>(index);
  if (p->dimension == kVariableDimension) {
    // Writing one past the end appends, so a list can be built by writing 0, 1, 2 in turn. With
    // two values stored, index 2 adds a third and index 3 is refused because it would leave a gap.
    if (at > values.size()) return kOfxStatErrBadIndex;
    if (at == values.size())
      values.push_back(value);
    else
      values[at] = value;
  } else {
    if (at >= values.size()) return kOfxStatErrBadIndex;
    values[at] = value;
  }
  // Compiled for strings alone, since the assignment below would not build for a pointer value.
  if constexpr (std::is_same_v<T, std::string>) {
    // In a set that links labels, writing the label also overwrites the short and long labels
    // where they are defined as strings and hold a value. A different short label must therefore
    // be written after the label. The linked values are stored directly because mutex_ is already
    // held.
    if (linkLabels_ && name == kLabel && index == 0) {
      for (const char* linked : {"OfxPropShortLabel", "OfxPropLongLabel"}) {
        Property* other = find(linked);
        if (other && other->type == PropertyType::String && !other->strings.empty())
          other->strings[0] = value;
      }
    }
  }
  return kOfxStatOK;
}

// Replaces several values in one call, from index 0 on. T is the stored type and Source what the
// caller passes; they differ for strings, which arrive as const char*.
template <class T, class Source>
OfxStatus PropertySet::writeMany(Writer by, std::string_view name, int count, const Source* values) {
  std::lock_guard lock(mutex_);
  Property* p = find(name);
  if (!p) return kOfxStatErrUnknown;
  if (p->type != typeOf<T>()) return kOfxStatErrValue;
  if (by == Writer::Plugin && p->writer == Writer::Host) return kOfxStatErrValue;
  if (count < 0) return kOfxStatErrBadIndex;
  // A null array is accepted with a count of zero, which empties a variable-dimension property.
  if (count > 0 && !values) return kOfxStatErrValue;
  std::vector<T>& stored = valuesOf<T>(*p);
  const auto n = static_cast<std::size_t>(count);
  // A fixed property takes from one value up to its dimension. With dimension 4, a count of 2
  // replaces the first two values, while 0 and 5 are refused.
  if (p->dimension != kVariableDimension && (n == 0 || n > stored.size())) return kOfxStatErrBadIndex;
  // Everything is converted and checked in a separate vector first, so a NULL or disallowed string
  // in the middle leaves the stored values untouched.
  std::vector<T> converted(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!convertIn(values[i], converted[i]) || !isAllowed(*p, converted[i])) return kOfxStatErrValue;
  }
  // A variable-dimension property takes exactly the values given; a fixed one keeps
  // the values beyond `count`.
  if (p->dimension == kVariableDimension)
    stored = std::move(converted);
  else
    std::copy(converted.begin(), converted.end(), stored.begin());
  return kOfxStatOK;
}

template <class T, class Target>
OfxStatus PropertySet::readOne(std::string_view name, int index, Target* value) const {
  std::lock_guard lock(mutex_);
  const Property* p = find(name);
  if (!p) return kOfxStatErrUnknown;
  if (p->type != typeOf<T>()) return kOfxStatErrValue;
  if (!value) return kOfxStatErrValue;
  const std::vector<T>& values = valuesOf<T>(*p);
  if (index < 0 || static_cast<std::size_t>(index) >= values.size()) return kOfxStatErrBadIndex;
  convertOut(values[static_cast<std::size_t>(index)], value);
  return kOfxStatOK;
}

// Copies the first `count` values out; asking for fewer than are stored is fine, asking for more
// is refused before anything is written. A count of zero succeeds even with a null array. Strings
// come out as pointers into the set, as in readOne().
template <class T, class Target>
OfxStatus PropertySet::readMany(std::string_view name, int count, Target* values) const {
  std::lock_guard lock(mutex_);
  const Property* p = find(name);
  if (!p) return kOfxStatErrUnknown;
  if (p->type != typeOf<T>()) return kOfxStatErrValue;
  const std::vector<T>& stored = valuesOf<T>(*p);
  if (count < 0 || static_cast<std::size_t>(count) > stored.size()) return kOfxStatErrBadIndex;
  if (count > 0 && !values) return kOfxStatErrValue;
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) convertOut(stored[i], &values[i]);
  return kOfxStatOK;
}

// The overloads from here on choose the stored type from the C type of the argument. T is named
// explicitly because strings are stored as std::string but passed as char pointers.
OfxStatus PropertySet::write(Writer by, std::string_view name, int index, int value) {
  return writeOne<int>(by, name, index, value);
}
OfxStatus PropertySet::write(Writer by, std::string_view name, int index, double value) {
  return writeOne<double>(by, name, index, value);
}
OfxStatus PropertySet::write(Writer by, std::string_view name, int index, const char* value) {
  // Handled before writeOne(), because constructing a std::string from a null pointer is
  // undefined.
  if (!value) {
    // Still report an unknown name or a wrong type first: they are the bigger fault.
    std::lock_guard lock(mutex_);
    const Property* p = find(name);
    if (!p) return kOfxStatErrUnknown;
    return kOfxStatErrValue;
  }
  return writeOne<std::string>(by, name, index, std::string(value));
}
OfxStatus PropertySet::write(Writer by, std::string_view name, int index, void* value) {
  return writeOne<void*>(by, name, index, value);
}
OfxStatus PropertySet::writeN(Writer by, std::string_view name, int count, const int* values) {
  return writeMany<int>(by, name, count, values);
}
OfxStatus PropertySet::writeN(Writer by, std::string_view name, int count, const double* values) {
  return writeMany<double>(by, name, count, values);
}
OfxStatus PropertySet::writeN(Writer by, std::string_view name, int count, const char* const* values) {
  return writeMany<std::string>(by, name, count, values);
}
OfxStatus PropertySet::writeN(Writer by, std::string_view name, int count, void* const* values) {
  return writeMany<void*>(by, name, count, values);
}
OfxStatus PropertySet::read(std::string_view name, int index, int* value) const {
  return readOne<int>(name, index, value);
}
OfxStatus PropertySet::read(std::string_view name, int index, double* value) const {
  return readOne<double>(name, index, value);
}
OfxStatus PropertySet::read(std::string_view name, int index, char** value) const {
  return readOne<std::string>(name, index, value);
}
OfxStatus PropertySet::read(std::string_view name, int index, void** value) const {
  return readOne<void*>(name, index, value);
}
OfxStatus PropertySet::readN(std::string_view name, int count, int* values) const {
  return readMany<int>(name, count, values);
}
OfxStatus PropertySet::readN(std::string_view name, int count, double* values) const {
  return readMany<double>(name, count, values);
}
OfxStatus PropertySet::readN(std::string_view name, int count, char** values) const {
  return readMany<std::string>(name, count, values);
}
OfxStatus PropertySet::readN(std::string_view name, int count, void** values) const {
  return readMany<void*>(name, count, values);
}

OfxStatus PropertySet::reset(Writer by, std::string_view name) {
  std::lock_guard lock(mutex_);
  Property* p = find(name);
  if (!p) return kOfxStatErrUnknown;
  if (by == Writer::Plugin && p->writer == Writer::Host) return kOfxStatErrValue;
  // All four vectors are copied without looking at the type: the three that do not belong to it
  // are empty in both places. A variable-dimension property also returns to its default length.
  p->ints = p->intDefaults;
  p->doubles = p->doubleDefaults;
  p->strings = p->stringDefaults;
  p->pointers = p->pointerDefaults;
  return kOfxStatOK;
}

// Reports how many values are held now. For a variable-dimension property that is its current
// length, not the kVariableDimension marker.
OfxStatus PropertySet::dimension(std::string_view name, int* count) const {
  std::lock_guard lock(mutex_);
  const Property* p = find(name);
  if (!p) return kOfxStatErrUnknown;
  if (!count) return kOfxStatErrValue;
  switch (p->type) {
    case PropertyType::Int:
      *count = static_cast<int>(p->ints.size());
      break;
    case PropertyType::Double:
      *count = static_cast<int>(p->doubles.size());
      break;
    case PropertyType::String:
      *count = static_cast<int>(p->strings.size());
      break;
    case PropertyType::Pointer:
      *count = static_cast<int>(p->pointers.size());
      break;
  }
  return kOfxStatOK;
}

// ---- host access -----------------------------------------------------------------------

template <class T>
T PropertySet::hostGet(std::string_view name, int index) const {
  // The host's own reads and writes throw through hostFault() where the suite calls return a
  // status, because a wrong name, type or index here is a mistake in the host's code.
  std::lock_guard lock(mutex_);
  const Property* p = find(name);
  if (!p) hostFault(name, "is not defined");
  if (p->type != typeOf<T>()) hostFault(name, "read as the wrong type");
  const std::vector<T>& values = valuesOf<T>(*p);
  if (index < 0 || static_cast<std::size_t>(index) >= values.size())
    hostFault(name, "read outside its dimension");
  // Returns a copy made under the lock, so a string obtained this way stays valid when the
  // property changes later, unlike the pointer read() gives.
  return values[static_cast<std::size_t>(index)];
}

template <class T>
std::vector<T> PropertySet::hostGetAll(std::string_view name) const {
  std::lock_guard lock(mutex_);
  const Property* p = find(name);
  if (!p) hostFault(name, "is not defined");
  if (p->type != typeOf<T>()) hostFault(name, "read as the wrong type");
  return valuesOf<T>(*p);
}

template <class T>
void PropertySet::hostSet(std::string_view name, int index, const T& value) {
  // writeOne() has released the lock by the time a fault is raised, and every failing status ends
  // in the same message.
  if (writeOne<T>(Writer::Host, name, index, value) != kOfxStatOK) hostFault(name, "could not be set");
}

// Replaces the whole list. Unlike writeMany(), a fixed property needs exactly as many values as
// its dimension, which keeps its vector at that size; a variable one takes any number, including
// none.
template <class T>
void PropertySet::hostSetAll(std::string_view name, const std::vector<T>& values) {
  std::lock_guard lock(mutex_);
  Property* p = find(name);
  if (!p) hostFault(name, "is not defined");
  if (p->type != typeOf<T>()) hostFault(name, "set as the wrong type");
  if (p->dimension != kVariableDimension && values.size() != static_cast<std::size_t>(p->dimension))
    hostFault(name, "set with the wrong number of values");
  valuesOf<T>(*p) = values;
}

int PropertySet::getInt(std::string_view name, int index) const { return hostGet<int>(name, index); }
double PropertySet::getDouble(std::string_view name, int index) const { return hostGet<double>(name, index); }
std::string PropertySet::getString(std::string_view name, int index) const {
  return hostGet<std::string>(name, index);
}
void* PropertySet::getPointer(std::string_view name, int index) const { return hostGet<void*>(name, index); }
std::vector<int> PropertySet::getInts(std::string_view name) const { return hostGetAll<int>(name); }
std::vector<double> PropertySet::getDoubles(std::string_view name) const { return hostGetAll<double>(name); }
std::vector<std::string> PropertySet::getStrings(std::string_view name) const {
  return hostGetAll<std::string>(name);
}

int PropertySet::dimensionOf(std::string_view name) const {
  int count = 0;
  // The count pointer is never null here, so an unknown name is the one way this call can fail,
  // and the message says just that.
  if (dimension(name, &count) != kOfxStatOK) hostFault(name, "is not defined");
  return count;
}

void PropertySet::setInt(std::string_view name, int index, int value) { hostSet<int>(name, index, value); }
void PropertySet::setDouble(std::string_view name, int index, double value) {
  hostSet<double>(name, index, value);
}
void PropertySet::setString(std::string_view name, int index, const std::string& value) {
  hostSet<std::string>(name, index, value);
}
void PropertySet::setPointer(std::string_view name, int index, void* value) {
  hostSet<void*>(name, index, value);
}
void PropertySet::setInts(std::string_view name, const std::vector<int>& values) {
  hostSetAll<int>(name, values);
}
void PropertySet::setDoubles(std::string_view name, const std::vector<double>& values) {
  hostSetAll<double>(name, values);
}
void PropertySet::setStrings(std::string_view name, const std::vector<std::string>& values) {
  hostSetAll<std::string>(name, values);
}

}  // namespace ofxhost
