// The host object: its descriptor, suite look-up, action dispatch and logs, and the
// process-wide record of live hosts for suite calls that carry no handle.
#include "ofxhost/host.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "lifecycle/library.h"
#include "properties/property_schemas.h"
#include "suites/suites.h"

namespace ofxhost {

namespace {

// Runs plug-in actions for a host, answers its suite requests and keeps logs of what happened.
// Each Host enters itself in a process-wide list, which lets fetchSuiteEntry turn a bare
// descriptor handle back into a host. callAction marks the host as acting on the current thread
// for the length of the call, and current() prefers that mark to the list. The logs share one
// mutex, and readers get copies.
struct LiveHosts {
  std::mutex mutex;
  std::vector<Host*> hosts;  // in creation order
};

// Per thread, so that actions of different instances or hosts on different threads do
// not see each other: the host whose action this thread runs, and how deeply nested.
thread_local Host* tActingHost = nullptr;
thread_local int tActionDepth = 0;

LiveHosts& liveHosts() {
  // Never deleted, so hosts destroyed during static destruction can still use the list and its
  // mutex.
  static LiveHosts* instance = new LiveHosts;
  return *instance;
}

// The fetchSuite member of OfxHost: finds the host by its descriptor handle.
const void* fetchSuiteEntry(OfxPropertySetHandle hostHandle, const char* name, int version) {
  // Called by the plug-in through a C function pointer, so no exception may leave; each failure
  // becomes a null suite.
  try {
    Host* found = nullptr;
    {
      LiveHosts& live = liveHosts();
      std::lock_guard lock(live.mutex);
      for (Host* h : live.hosts)
        if (h->properties().handle() == hostHandle) found = h;
    }
    if (!found) {
      // Must come after the block above has released the lock, because current() takes the same
      // mutex, which isn't recursive.
      if (Host* current = Host::current())
        current->recordFault("fetchSuite called with a handle that is not the host descriptor");
      return nullptr;
    }
    return found->fetchSuite(name, version);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

// hardware_concurrency may return 0 when the count isn't known.
unsigned hardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

Host::Host(HostSettings settings) : settings_(std::move(settings)), hostProperties_("host descriptor") {
  // Raised to at least 1 before defineHost reads the settings.
  settings_.threads = std::max(1u, settings_.threads);
  schema::defineHost(hostProperties_, settings_);
  ofxHost_.host = hostProperties_.handle();
  ofxHost_.fetchSuite = fetchSuiteEntry;
  LiveHosts& live = liveHosts();
  std::lock_guard lock(live.mutex);
  // Registered last, so other threads never find a host that is still being set up.
  live.hosts.push_back(this);
}

Host::~Host() {
  // Unloads while the host is still listed, so a fetchSuite call made meanwhile still finds it.
  unload();
  LiveHosts& live = liveHosts();
  std::lock_guard lock(live.mutex);
  live.hosts.erase(std::remove(live.hosts.begin(), live.hosts.end(), this), live.hosts.end());
}

// With no action running on this thread, falls back to the newest live host, or null if there is
// none.
Host* Host::current() {
  if (tActingHost) return tActingHost;
  LiveHosts& live = liveHosts();
  std::lock_guard lock(live.mutex);
  return live.hosts.empty() ? nullptr : live.hosts.back();
}

// Keeps the previous host so that nesting unwinds: when host B's action runs inside host A's, A is
// current again once B's returns.
Host::ActingOnThread::ActingOnThread(Host* host) : previous_(tActingHost) { tActingHost = host; }

Host::ActingOnThread::~ActingOnThread() { tActingHost = previous_; }

// Names and versions must match exactly; an unknown pair gives null without a fault. Both versions
// of the message suite share one table, while progress has one for each.
const void* Host::fetchSuite(const char* name, int version) {
  if (!name) return nullptr;
  if (inSetHost_) {
    recordFault(std::string("fetchSuite('") + name + "') called inside setHost");
    return nullptr;
  }
  const std::string_view n(name);
  if (version == 1 && n == kOfxPropertySuite) return suites::property();
  if (version == 1 && n == kOfxImageEffectSuite) return suites::imageEffect();
  if (version == 1 && n == kOfxParameterSuite) return suites::parameter();
  if (version == 1 && n == kOfxMemorySuite) return suites::memory();
  if (version == 1 && n == kOfxMultiThreadSuite) return suites::multiThread();
  if ((version == 1 || version == 2) && n == kOfxMessageSuite) return suites::message();
  if (version == 1 && n == kOfxProgressSuite) return suites::progressV1();
  if (version == 2 && n == kOfxProgressSuite) return suites::progressV2();
  if (version == 1 && n == kOfxTimeLineSuite) return suites::timeLine();
  return nullptr;
}

OfxStatus Host::callAction(const char* action, const void* handle, PropertySet* inArgs, PropertySet* outArgs,
                           const std::string& name, const std::string& reason) {
  if (!plugin_ || !plugin_->mainEntry) return kOfxStatErrFatal;
  std::size_t index = 0;
  {
    std::lock_guard lock(logMutex_);
    // Logged before the call, so a nested action comes after the one that caused it, with a depth
    // one higher. The status is a placeholder until the call returns.
    actions_.push_back({action, name, reason, kOfxStatReplyDefault, tActionDepth});
    // An index rather than a reference, since nested actions can make the vector reallocate.
    index = actions_.size() - 1;
  }
  OfxStatus status = kOfxStatErrFatal;
  {
    const ActingOnThread acting(this);
    ++tActionDepth;
    try {
      // Runs without logMutex_ held, because the plug-in may call back into functions that log.
      status = plugin_->mainEntry(action, handle, inArgs ? inArgs->handle() : nullptr,
                                  outArgs ? outArgs->handle() : nullptr);
    } catch (...) {
      // The status stays kOfxStatErrFatal, as the assignment never happened.
      recordFault(std::string("a C++ exception escaped the plug-in's ") + action);
    }
    --tActionDepth;
  }
  {
    std::lock_guard lock(logMutex_);
    actions_[index].status = status;
  }
  return status;
}

// Returns a copy made under the lock, so the caller can read it while other threads go on logging.
std::vector<ActionRecord> Host::actions() const {
  std::lock_guard lock(logMutex_);
  return actions_;
}

std::vector<MessageRecord> Host::messages() const {
  std::lock_guard lock(logMutex_);
  return messages_;
}

std::vector<MultiThreadRecord> Host::multiThreadCalls() const {
  std::lock_guard lock(logMutex_);
  return threadCalls_;
}

std::vector<ProgressRecord> Host::progress() const {
  std::lock_guard lock(logMutex_);
  return progress_;
}

std::vector<std::string> Host::faults() const {
  std::lock_guard lock(logMutex_);
  return faults_;
}

std::vector<std::string> Host::warnings() const {
  std::lock_guard lock(logMutex_);
  return warnings_;
}

void Host::clearLogs() {
  std::lock_guard lock(logMutex_);
  actions_.clear();
  messages_.clear();
  threadCalls_.clear();
  progress_.clear();
  faults_.clear();
}

void Host::recordMessage(MessageRecord message) {
  std::lock_guard lock(logMutex_);
  messages_.push_back(std::move(message));
}

void Host::recordThreads(MultiThreadRecord record) {
  std::lock_guard lock(logMutex_);
  threadCalls_.push_back(std::move(record));
}

void Host::recordProgress(ProgressRecord record) {
  std::lock_guard lock(logMutex_);
  progress_.push_back(std::move(record));
}

// Takes logMutex_ itself, so it is called only outside the locked blocks here.
void Host::recordFault(std::string fault) {
  std::lock_guard lock(logMutex_);
  faults_.push_back(std::move(fault));
}

void Host::recordWarning(std::string warning) {
  std::lock_guard lock(logMutex_);
  warnings_.push_back(std::move(warning));
}

}  // namespace ofxhost
