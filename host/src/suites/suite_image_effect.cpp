// The image effect suite: effect and clip property sets, clip definition, image fetch and
// release (with the count of outstanding images), regions of definition and image memory.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "images/fetched_images.h"
#include "ofxhost/coordinates.h"
#include "ofxhost/host.h"
#include "ofxhost/objects.h"
#include "properties/property_schemas.h"
#include "suites/suite_guard.h"
#include "suites/suites.h"

namespace ofxhost::suites {

namespace {

// Larger requests are refused rather than attempted.
constexpr std::size_t kMaxAllocation = std::size_t(1) << 40;

// Image memory: 16-byte aligned, locks nest.
struct ImageMemory {
  static constexpr HandleKind kHandleKind = HandleKind::ImageMemory;
  // The 16 spare bytes make room for moving the start forward by up to 15, so the requested size
  // still fits after alignment.
  explicit ImageMemory(std::size_t bytes) : storage(bytes + 16) {}
  // Distance to the next multiple of 16: an address of 40 has remainder 8 and moves by 8 to 48,
  // while 48 has remainder 0, where the outer modulo turns 16 into 0. The storage is not resized
  // after construction, so repeated locks give the same pointer.
  std::byte* aligned() {
    const auto address = reinterpret_cast<std::uintptr_t>(storage.data());
    return storage.data() + ((16 - address % 16) % 16);
  }
  std::vector<std::byte> storage;
  // Nesting depth, changed only under the table's mutex; imageMemoryUnlock refuses to take it
  // below zero.
  int locks = 0;
  HandleToken token{kHandleKind, this};
};

// The table owns the blocks. Lock, unlock and free hold its mutex from lookup to last use, so no
// other thread can free a block in between.
struct ImageMemoryTable {
  std::mutex mutex;
  std::map<ImageMemory*, std::unique_ptr<ImageMemory>> blocks;
};

ImageMemoryTable& imageMemory() {
  // Allocated on first use and not deleted, so plug-in calls that arrive during static destruction
  // still find a valid table.
  static ImageMemoryTable* table = new ImageMemoryTable;
  return *table;
}

// The handle is judged before the output pointer, so a call with both wrong gets
// kOfxStatErrBadHandle. The property set stays owned by the effect.
OfxStatus getPropertySet(OfxImageEffectHandle effect, OfxPropertySetHandle* out) {
  return guarded([&]() -> OfxStatus {
    EffectBase* e = lookupHandle<EffectBase>(effect);
    if (!e) return kOfxStatErrBadHandle;
    if (!out) return kOfxStatErrValue;
    *out = e->props.handle();
    return kOfxStatOK;
  });
}

OfxStatus getParamSet(OfxImageEffectHandle effect, OfxParamSetHandle* out) {
  return guarded([&]() -> OfxStatus {
    EffectBase* e = lookupHandle<EffectBase>(effect);
    if (!e) return kOfxStatErrBadHandle;
    if (!out) return kOfxStatErrValue;
    *out = e->paramSet.handle();
    return kOfxStatOK;
  });
}

OfxStatus clipDefine(OfxImageEffectHandle effect, const char* name, OfxPropertySetHandle* out) {
  return guarded([&]() -> OfxStatus {
    EffectBase* e = lookupHandle<EffectBase>(effect);
    // Instances are refused because clips are defined on descriptors only; the same test is what
    // makes the cast below valid.
    if (!e || e->isInstance()) return kOfxStatErrBadHandle;
    auto& d = static_cast<EffectDescriptor&>(*e);
    // Clips belong to a context: only describeInContext defines them.
    if (!d.describing || d.context.empty()) return kOfxStatErrBadHandle;
    if (!name || !*name) return kOfxStatErrValue;
    // Defining a name twice keeps the first definition: the caller gets its existing property set
    // together with kOfxStatErrExists, and nothing is reset.
    if (ClipDescriptor* existing = d.findClip(name)) {
      if (out) *out = existing->props.handle();
      return kOfxStatErrExists;
    }
    auto clip = std::make_unique<ClipDescriptor>(name);
    schema::defineClipDescriptor(clip->props, name);
    // Taken before the move, while `clip` still points to the descriptor. The handle stays good
    // afterwards, since moving the pointer into the vector leaves the descriptor where it is. A
    // null `out` is accepted.
    if (out) *out = clip->props.handle();
    d.clips.push_back(std::move(clip));
    return kOfxStatOK;
  });
}

OfxStatus clipGetHandle(OfxImageEffectHandle effect, const char* name, OfxImageClipHandle* clip,
                        OfxPropertySetHandle* props) {
  return guarded([&]() -> OfxStatus {
    EffectBase* e = lookupHandle<EffectBase>(effect);
    if (!e || !e->isInstance()) return kOfxStatErrBadHandle;
    // A null name is answered like an unknown one. The clip pointer is required, the property set
    // pointer optional.
    if (!name) return kOfxStatErrUnknown;
    Clip* found = static_cast<Instance&>(*e).findClip(name);
    if (!found) return kOfxStatErrUnknown;
    if (!clip) return kOfxStatErrValue;
    *clip = found->handle();
    if (props) *props = found->props.handle();
    return kOfxStatOK;
  });
}

OfxStatus clipGetPropertySet(OfxImageClipHandle clip, OfxPropertySetHandle* out) {
  return guarded([&]() -> OfxStatus {
    Clip* c = lookupHandle<Clip>(clip);
    if (!c) return kOfxStatErrBadHandle;
    if (!out) return kOfxStatErrValue;
    *out = c->props.handle();
    return kOfxStatOK;
  });
}

// The image a clip gives in the frame being rendered; nullptr when it has none.
const HostImage* frameImageOf(const Instance& inst, const Clip& clip) {
  // The output is stored apart from the inputs, so its name is tested first. clipGetImage turns a
  // null result into kOfxStatFailed.
  if (clip.name == kOfxImageEffectOutputClipName) return inst.frame.output;
  const auto found = inst.frame.inputs.find(clip.name);
  return found == inst.frame.inputs.end() ? nullptr : found->second;
}

void fillImageProperties(PropertySet& s, const HostImage& image, const Clip& clip, const FrameImages& frame) {
  schema::defineImage(s);
  const ImageSpec& imageSpec = image.imageSpec();
  s.setString(kOfxImageEffectPropPixelDepth, 0, depthString(imageSpec.depth));
  s.setString(kOfxImageEffectPropComponents, 0, componentsString(imageSpec.components));
  // Taken from the clip, where prepareClip set it for this frame, as the image itself is not asked
  // for it.
  s.setString(kOfxImageEffectPropPreMultiplication, 0,
              clip.props.getString(kOfxImageEffectPropPreMultiplication));
  s.setDoubles(kOfxImageEffectPropRenderScale, {frame.renderScale.x, frame.renderScale.y});
  const double pixelAspect = clip.props.getDouble(kOfxImagePropPixelAspectRatio);
  s.setDouble(kOfxImagePropPixelAspectRatio, 0, pixelAspect);
  // A GPU render hands over the device copy; the bounds and the rest are the image's own.
  const auto onDevice = frame.device.find(&image);
  const bool device = onDevice != frame.device.end();
  // Data and row bytes must come from the same copy, because a device buffer may have a different
  // row length. The property takes a non-const pointer even for inputs; writes to those are found
  // by sendRender when it checks inputs.
  s.setPointer(kOfxImagePropData, 0, device ? onDevice->second.data : const_cast<std::byte*>(image.data()));
  const std::vector<int> bounds{imageSpec.bounds.x1, imageSpec.bounds.y1, imageSpec.bounds.x2,
                                imageSpec.bounds.y2};
  s.setInts(kOfxImagePropBounds, bounds);
  // The whole clip's region in pixels, which an image cut to a region of interest lies within.
  OfxRectI region = imageSpec.bounds;
  // Only the x scale is passed; renderFrame gives both axes the same scale. A clip without its own
  // region reports the image's bounds.
  if (clip.regionOfDefinition) region = pixelRect(*clip.regionOfDefinition, frame.renderScale.x, pixelAspect);
  s.setInts(kOfxImagePropRegionOfDefinition, {region.x1, region.y1, region.x2, region.y2});
  s.setInt(kOfxImagePropRowBytes, 0, static_cast<int>(device ? onDevice->second.rowBytes : image.rowBytes()));
  s.setString(kOfxImagePropUniqueIdentifier, 0, image.uniqueIdentifier());
}

OfxStatus clipGetImage(OfxImageClipHandle clip, OfxTime time, const OfxRectD* region,
                       OfxPropertySetHandle* out) {
  return guarded([&]() -> OfxStatus {
    Clip* c = lookupHandle<Clip>(clip);
    if (!c) return kOfxStatErrBadHandle;
    if (!out) return kOfxStatErrValue;
    Instance& inst = c->instance;
    Host& host = inst.host;
    // Beyond this check the region is not used: the clip's image for the frame is given whole,
    // whatever part was asked for. An empty region, with x1 equal to x2, passes.
    if (region && (region->x1 > region->x2 || region->y1 > region->y2)) {
      host.recordFault("clipGetImage on clip '" + c->name + "' with an inverted region");
      return kOfxStatErrValue;
    }
    if (!inst.frame.active) {
      // Allowed in instance-changed actions, where this host has no image to give.
      if (inst.changeDepth == 0) host.recordFault("clipGetImage on clip '" + c->name + "' outside a render");
      return kOfxStatFailed;
    }
    // The fault is recorded but the fetch goes on: asking for time 4 while rendering time 3 still
    // yields the image of time 3.
    if (time != inst.frame.time && !c->props.getInt(kOfxImageEffectPropTemporalClipAccess)) {
      host.recordFault("clipGetImage on clip '" + c->name + "' at time " + std::to_string(time) +
                       " while rendering " + std::to_string(inst.frame.time) +
                       " without temporal clip access");
    }
    const HostImage* image = frameImageOf(inst, *c);
    if (!image) return kOfxStatFailed;
    auto fetched = std::make_unique<FetchedImage>(*image, c->name);
    fillImageProperties(fetched->props, *image, *c, inst.frame);
    // The address of this property set serves as map key and as the handle given out. It outlives
    // the move below, because only the owning pointer moves.
    const PropertySet* key = &fetched->props;
    {
      // Guards the map and the counter, since a plug-in may fetch from several of its threads at
      // once.
      std::lock_guard lock(inst.imageMutex);
      inst.outstanding[key] = std::move(fetched);
      ++inst.imagesFetched;
    }
    // Tracked only after the image is in `outstanding`, so a release that finds an owner also
    // finds the entry.
    trackImage(key, &inst);
    *out = key->handle();
    return kOfxStatOK;
  });
}

OfxStatus clipReleaseImage(OfxPropertySetHandle image) {
  return guarded([&]() -> OfxStatus {
    // The pointer is used only as a lookup key, so a foreign or stale handle is not dereferenced.
    // Releasing the same image twice gives kOfxStatErrBadHandle the second time.
    const auto* key = reinterpret_cast<const PropertySet*>(image);
    Instance* owner = image ? untrackImage(key) : nullptr;
    if (!owner) return kOfxStatErrBadHandle;
    // Declared outside the locked block so that the image is destroyed after the mutex is let go.
    std::unique_ptr<FetchedImage> released;
    {
      std::lock_guard lock(owner->imageMutex);
      const auto found = owner->outstanding.find(key);
      if (found == owner->outstanding.end()) return kOfxStatErrBadHandle;
      released = std::move(found->second);
      owner->outstanding.erase(found);
    }
    return kOfxStatOK;
  });
}

// Three sources in order: the region set on the clip, the bounds of its image in the active frame,
// and outside a render the project extent. The time is ignored.
OfxStatus clipGetRegionOfDefinition(OfxImageClipHandle clip, OfxTime, OfxRectD* bounds) {
  return guarded([&]() -> OfxStatus {
    Clip* c = lookupHandle<Clip>(clip);
    if (!c) return kOfxStatErrBadHandle;
    if (!bounds) return kOfxStatErrValue;
    const Instance& inst = c->instance;
    if (c->regionOfDefinition) {
      *bounds = *c->regionOfDefinition;
      return kOfxStatOK;
    }
    // Image bounds are pixels at render scale and the answer is canonical, so scale and pixel
    // aspect are divided out: 960 pixels at scale 0.5 and aspect 1 are 1920 units.
    if (inst.frame.active) {
      const HostImage* image = frameImageOf(inst, *c);
      if (!image) return kOfxStatFailed;
      *bounds = canonicalRect(image->imageSpec().bounds, inst.frame.renderScale.x,
                              c->props.getDouble(kOfxImagePropPixelAspectRatio));
      return kOfxStatOK;
    }
    *bounds = inst.host.settings().projectExtent();
    return kOfxStatOK;
  });
}

// The answer is constant, so a plug-in that polls it always renders to the end.
int abortRender(OfxImageEffectHandle) { return 0; }

OfxStatus imageMemoryAlloc(OfxImageEffectHandle effect, size_t bytes, OfxImageMemoryHandle* out) {
  return guarded([&]() -> OfxStatus {
    // A null effect is accepted; any other value must be a known effect.
    if (effect && !lookupHandle<EffectBase>(effect)) return kOfxStatErrBadHandle;
    if (!out) return kOfxStatErrValue;
    if (bytes > kMaxAllocation) return kOfxStatErrMemory;
    // Built before the table is locked, so a large allocation does not hold up other threads. If
    // it fails, guarded turns the exception into kOfxStatErrMemory.
    auto block = std::make_unique<ImageMemory>(bytes);
    ImageMemoryTable& table = imageMemory();
    std::lock_guard lock(table.mutex);
    ImageMemory* key = block.get();
    table.blocks[key] = std::move(block);
    *out = reinterpret_cast<OfxImageMemoryHandle>(key);
    return kOfxStatOK;
  });
}

OfxStatus imageMemoryFree(OfxImageMemoryHandle memory) {
  return guarded([&]() -> OfxStatus {
    ImageMemoryTable& table = imageMemory();
    std::lock_guard lock(table.mutex);
    // The handle is only compared with the table's keys, so an unknown pointer or a second free is
    // refused without being dereferenced.
    const auto found = table.blocks.find(reinterpret_cast<ImageMemory*>(memory));
    if (found == table.blocks.end()) return kOfxStatErrBadHandle;
    table.blocks.erase(found);
    return kOfxStatOK;
  });
}

OfxStatus imageMemoryLock(OfxImageMemoryHandle memory, void** out) {
  return guarded([&]() -> OfxStatus {
    ImageMemoryTable& table = imageMemory();
    std::lock_guard lock(table.mutex);
    ImageMemory* block = lookupHandle<ImageMemory>(memory);
    if (!block) return kOfxStatErrBadHandle;
    if (!out) return kOfxStatErrValue;
    // Locking only counts, since the memory does not move. Two locks take two unlocks, and a third
    // unlock returns kOfxStatFailed.
    ++block->locks;
    *out = block->aligned();
    return kOfxStatOK;
  });
}

OfxStatus imageMemoryUnlock(OfxImageMemoryHandle memory) {
  return guarded([&]() -> OfxStatus {
    ImageMemoryTable& table = imageMemory();
    std::lock_guard lock(table.mutex);
    ImageMemory* block = lookupHandle<ImageMemory>(memory);
    if (!block) return kOfxStatErrBadHandle;
    if (block->locks == 0) return kOfxStatFailed;
    --block->locks;
    return kOfxStatOK;
  });
}

// Initialised by position, so the entries must keep the member order of OfxImageEffectSuiteV1.
constexpr OfxImageEffectSuiteV1 kSuite = {
    getPropertySet,     getParamSet,      clipDefine,       clipGetHandle,
    clipGetPropertySet, clipGetImage,     clipReleaseImage, clipGetRegionOfDefinition,
    abortRender,        imageMemoryAlloc, imageMemoryFree,  imageMemoryLock,
    imageMemoryUnlock};

}  // namespace

const OfxImageEffectSuiteV1* imageEffect() { return &kSuite; }

}  // namespace ofxhost::suites
