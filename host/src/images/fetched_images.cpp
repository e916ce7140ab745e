// The process-wide table of outstanding image handles.
#include "images/fetched_images.h"

#include <map>
#include <mutex>

namespace ofxhost {

namespace {

// Maps each outstanding image handle to its instance under one mutex; untrackImage finds and
// erases in one locked step, so an entry is handed out once.
struct Table {
  std::mutex mutex;
  std::map<const PropertySet*, Instance*> owners;
};

Table& table() {
  // Never deleted, so the table outlives static destruction at exit.
  static Table* instance = new Table;
  return *instance;
}

}  // namespace

void trackImage(const PropertySet* image, Instance* owner) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  t.owners[image] = owner;
}

Instance* untrackImage(const PropertySet* image) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  const auto found = t.owners.find(image);
  if (found == t.owners.end()) return nullptr;
  Instance* owner = found->second;
  t.owners.erase(found);
  return owner;
}

}  // namespace ofxhost
