// The live handles the host has given out. Every suite call checks its handle here before
// touching it, so a stale or foreign pointer is answered with kOfxStatErrBadHandle instead
// of being dereferenced.
#pragma once

namespace ofxhost {

enum class HandleKind { PropertySet, Effect, ParamSet, Param, Clip, Mutex, ImageMemory };

void registerHandle(HandleKind kind, const void* handle);
void unregisterHandle(const void* handle);
bool isLiveHandle(HandleKind kind, const void* handle);

// Registers its owner's address for the owner's lifetime. Owners are neither copied
// nor moved, so the address stays the handle.
class HandleToken {
 public:
  HandleToken(HandleKind kind, const void* owner) : owner_(owner) { registerHandle(kind, owner); }
  HandleToken(const HandleToken&) = delete;
  HandleToken& operator=(const HandleToken&) = delete;
  ~HandleToken() { unregisterHandle(owner_); }

 private:
  const void* owner_;
};

// The object behind a handle if it is live and of the type's kind, else nullptr.
template <class T>
T* lookupHandle(const void* handle) {
  if (!handle || !isLiveHandle(T::kHandleKind, handle)) return nullptr;
  return static_cast<T*>(const_cast<void*>(handle));
}

}  // namespace ofxhost
