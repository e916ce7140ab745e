// The host: loads one plug-in bundle, offers the suites, drives the actions and records
// what happened (actions sent, messages, thread calls, faults) for tests to inspect.
//
// One host drives a plug-in binary at a time. Suite calls that carry no handle
// (multiThread, messages without an effect, memory) are answered for the host whose
// action the calling thread is running (a multiThread worker counts as running its
// caller's action), or else the most recently created live host. So several hosts, and
// several instances of one host, may render at the same time on different threads.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ofxCore.h"
#include "ofxhost/objects.h"
#include "ofxhost/outcome.h"
#include "ofxhost/property_set.h"
#include "ofxhost/settings.h"

namespace ofxhost {

struct ActionRecord {
  std::string action;
  std::string name;    // the parameter of instanceChanged, else empty
  std::string reason;  // the change reason of the instance-changed actions, else empty
  OfxStatus status = kOfxStatReplyDefault;
  int depth = 0;  // nesting: 0 for actions the host started, 1 inside those, ...
};

struct MessageRecord {
  std::string type;
  std::string id;
  std::string text;
  bool persistent = false;
};

struct ThreadCall {
  unsigned index = 0;
  unsigned threadMax = 0;
};

// One multiThread call: what the plug-in asked for and every call of its function.
struct MultiThreadRecord {
  unsigned requested = 0;
  unsigned osThreads = 0;
  std::vector<ThreadCall> calls;  // in the order they started
};

// An image effect plug-in of the loaded binary: its OfxGetPlugin index and identity.
struct BinaryPlugin {
  int index = 0;
  std::string identifier;
  unsigned versionMajor = 0;
  unsigned versionMinor = 0;
};

// A record OfxGetPlugin returned, copied as the binary states it.
struct PluginRecord {
  int index = 0;
  bool present = false;  // OfxGetPlugin returned a record at all
  std::string api;       // empty when the record names none
  int apiVersion = 0;
  std::string identifier;
  unsigned versionMajor = 0;
  unsigned versionMinor = 0;
};

// Whether a record is of the API this host runs: "OfxImageEffectPluginAPI" version 1.
bool isImageEffectRecord(const PluginRecord& record);

// The binary of a bundle for this platform, <bundle>/Contents/<arch>/<Name>.ofx. Fails
// (Failure::Plugin) naming the bundle and what it lacks.
Outcome findBundleBinary(const std::filesystem::path& bundle, std::filesystem::path& binary);

struct ProgressRecord {
  std::string event;  // "start", "update", "end"
  std::string text;
  double value = 0;
};

class Host {
 public:
  explicit Host(HostSettings settings = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Loads the bundle's binary, picks the image-effect plug-in the settings name (by default
  // the first), calls setHost, load and describe. Failures name the bundle and the problem
  // (Failure::Plugin; Failure::Usage for a plug-in choice the binary does not hold).
  Outcome load(const std::filesystem::path& bundle);
  // Opens the bundle's binary, reads every record it exports in OfxGetPlugin order and
  // closes it again, loading no plug-in (OfxSetHost, if exported, is called first as
  // always): the first step of a host's plug-in scan. Fails as load does.
  Outcome readRecords(const std::filesystem::path& bundle, std::vector<PluginRecord>& records);
  bool loaded() const;
  // Every image effect plug-in of the binary, in OfxGetPlugin order (after load).
  const std::vector<BinaryPlugin>& binaryPlugins() const { return binaryPlugins_; }
  const std::string& pluginIdentifier() const { return identifier_; }
  unsigned pluginVersionMajor() const { return versionMajor_; }
  unsigned pluginVersionMinor() const { return versionMinor_; }
  // The describe descriptor (nullptr before load).
  EffectDescriptor* descriptor() const { return descriptor_.get(); }
  // The first of the plug-in's contexts that the host offers.
  std::optional<std::string> defaultContext() const;

  // Describes the effect in a context once; later calls return the same descriptor.
  Outcome describeInContext(const std::string& context, EffectDescriptor** result = nullptr);
  // Creates an instance in a context (described first if needed).
  Outcome createInstance(const std::string& context, Instance** result);
  Outcome destroyInstance(Instance& instance);

  const HostSettings& settings() const { return settings_; }
  PropertySet& properties() { return hostProperties_; }
  OfxHost* ofxHost() { return &ofxHost_; }
  // What the plug-in's fetchSuite call returns.
  const void* fetchSuite(const char* name, int version);

  std::vector<ActionRecord> actions() const;
  std::vector<MessageRecord> messages() const;
  std::vector<MultiThreadRecord> multiThreadCalls() const;
  std::vector<ProgressRecord> progress() const;
  // Plug-in faults that have no status of their own: leaked images, writes outside an
  // image, unbalanced calls. Empty for a well-behaved plug-in.
  std::vector<std::string> faults() const;
  // What a lenient host (settings().strict false) let pass: descriptions it accepted
  // although they are not quite right, images a render left unreleased. Not cleared by
  // clearLogs.
  std::vector<std::string> warnings() const;
  void clearLogs();

  // Sends an action to the plug-in and logs it. Used by the host's own operations.
  OfxStatus callAction(const char* action, const void* handle, PropertySet* inArgs, PropertySet* outArgs,
                       const std::string& name = {}, const std::string& reason = {});

  void recordMessage(MessageRecord message);
  void recordThreads(MultiThreadRecord record);
  void recordProgress(ProgressRecord record);
  void recordFault(std::string fault);
  void recordWarning(std::string warning);

  // The host that answers suite calls without a handle (see the file comment).
  static Host* current();

  // Makes a host answer this thread's handle-less suite calls until destroyed (the worker
  // threads of a multiThread call run on behalf of the action that started them).
  class ActingOnThread {
   public:
    explicit ActingOnThread(Host* host);
    ~ActingOnThread();
    ActingOnThread(const ActingOnThread&) = delete;
    ActingOnThread& operator=(const ActingOnThread&) = delete;

   private:
    Host* previous_;
  };

 private:
  struct Library;

  // Opens the bundle's binary into library_ and reads its records; `binaryShown` is its path.
  Outcome openBinary(const std::filesystem::path& bundle, std::vector<PluginRecord>& records,
                     std::string& binaryShown);
  Outcome loadBinary(const std::filesystem::path& bundle);
  // Picks settings().plugin among binaryPlugins_; fails naming what the binary holds.
  Outcome choosePlugin(const std::string& binaryShown);
  void unload();

  HostSettings settings_;
  PropertySet hostProperties_;
  OfxHost ofxHost_{};
  std::unique_ptr<Library> library_;
  OfxPlugin* plugin_ = nullptr;
  bool pluginLoaded_ = false;  // the load action succeeded
  bool inSetHost_ = false;
  std::string identifier_;
  unsigned versionMajor_ = 0;
  unsigned versionMinor_ = 0;
  std::vector<BinaryPlugin> binaryPlugins_;
  std::unique_ptr<EffectDescriptor> descriptor_;
  std::vector<std::unique_ptr<EffectDescriptor>> contextDescriptors_;
  std::vector<std::unique_ptr<Instance>> instances_;

  mutable std::mutex logMutex_;
  std::vector<ActionRecord> actions_;
  std::vector<MessageRecord> messages_;
  std::vector<MultiThreadRecord> threadCalls_;
  std::vector<ProgressRecord> progress_;
  std::vector<std::string> faults_;
  std::vector<std::string> warnings_;
};

}  // namespace ofxhost
