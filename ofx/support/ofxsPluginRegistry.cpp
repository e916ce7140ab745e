// The binary's two exported entry points and the plug-in records behind them. Only
// these two symbols leave the module (it is built with hidden visibility); OfxSetHost is
// deliberately not defined, so a host hands over its OfxHost through setHost.
#include <mutex>

#include "ofxsImageEffect.h"
#include "ofxsRegistry.h"
#include "ofxsStatusFirewall.h"
#include "ofxsSuites.h"

#if defined(_WIN32)
#define OFXS_EXPORT extern "C" __declspec(dllexport)
#else
#define OFXS_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace OFX::Private {
namespace {

extern "C" {
// Stores the host only; no OFX call may happen here.
static void setHost(OfxHost* host) { gSuites.host = host; }
}

std::mutex gEntriesMutex;
bool gEntriesBuilt = false;

std::vector<PluginEntry>& entryStorage() {
  static std::vector<PluginEntry> entries;
  return entries;
}

OfxPlugin makeRecord(PluginFactory& factory) {
  OfxPlugin record{};
  record.pluginApi = kOfxImageEffectPluginApi;
  record.apiVersion = kOfxImageEffectPluginApiVersion;
  // The factory's own string: factories live as long as the binary.
  record.pluginIdentifier = factory.getID().c_str();
  record.pluginVersionMajor = factory.getMajorVersion();
  record.pluginVersionMinor = factory.getMinorVersion();
  record.setHost = &setHost;
  record.mainEntry = factory.getMainEntry();
  return record;
}

}  // namespace

std::string makePluginUID(const std::string& id, unsigned int major, unsigned int minor) {
  auto appendDecimal = [](std::string& text, unsigned int value) {
    char digits[16];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) text += digits[--count];
  };
  std::string uid = id;
  appendDecimal(uid, major);
  appendDecimal(uid, minor);
  return uid;
}

std::vector<PluginEntry>& pluginEntries() {
  std::lock_guard<std::mutex> lock(gEntriesMutex);
  std::vector<PluginEntry>& entries = entryStorage();
  if (!gEntriesBuilt) {
    PluginFactoryArray factories;
    Plugin::getPluginIDs(factories);
    std::vector<PluginEntry> built;
    built.reserve(factories.size());
    for (PluginFactory* factory : factories) {
      if (!factory) continue;
      PluginEntry entry;
      entry.factory = factory;
      entry.record = makeRecord(*factory);
      built.push_back(std::move(entry));
    }
    // Built once and never resized afterwards: hosts keep pointers to the records.
    entries = std::move(built);
    gEntriesBuilt = true;
  }
  return entries;
}

PluginEntry* findPluginEntry(const char* uid) {
  if (!uid) return nullptr;
  for (PluginEntry& entry : pluginEntries()) {
    if (entry.factory->getUID() == uid) return &entry;
  }
  return nullptr;
}

}  // namespace OFX::Private

OFXS_EXPORT int OfxGetNumberOfPlugins(void) {
  int count = 0;
  OFX::Private::runWithStatusFirewall([&] {
    count = static_cast<int>(OFX::Private::pluginEntries().size());
    return kOfxStatOK;
  });
  return count;
}

// Unlike a bare array look-up, an index out of range answers nullptr.
OFXS_EXPORT OfxPlugin* OfxGetPlugin(int nth) {
  OfxPlugin* record = nullptr;
  OFX::Private::runWithStatusFirewall([&] {
    std::vector<OFX::Private::PluginEntry>& entries = OFX::Private::pluginEntries();
    if (nth >= 0 && static_cast<std::size_t>(nth) < entries.size()) record = &entries[nth].record;
    return kOfxStatOK;
  });
  return record;
}
