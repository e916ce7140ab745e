// The table of live handles, shared by every host object in the process.
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "ofxhost/handles.h"

namespace ofxhost {

namespace {

struct Registry {
  std::shared_mutex mutex;
  std::unordered_map<const void*, HandleKind> live;
};

Registry& registry() {
  // Never destroyed: handles may be unregistered by objects that outlive main().
  static Registry* instance = new Registry;
  return *instance;
}

}  // namespace

void registerHandle(HandleKind kind, const void* handle) {
  Registry& r = registry();
  std::unique_lock lock(r.mutex);
  r.live[handle] = kind;
}

void unregisterHandle(const void* handle) {
  Registry& r = registry();
  std::unique_lock lock(r.mutex);
  r.live.erase(handle);
}

bool isLiveHandle(HandleKind kind, const void* handle) {
  Registry& r = registry();
  std::shared_lock lock(r.mutex);
  const auto found = r.live.find(handle);
  return found != r.live.end() && found->second == kind;
}

}  // namespace ofxhost
