// The message suite (V2, which also answers V1): messages are printed to stderr as
// "[ofxhost] <type> <id>: <text>" ("-" for an empty id) and recorded in the host's log.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "ofxhost/host.h"
#include "suites/suite_guard.h"
#include "suites/suites.h"

namespace ofxhost::suites {

namespace {

// Compares text, not addresses, since the plug-in passes its own copies of these constants.
bool isMessageType(const char* type) {
  for (const char* known : {kOfxMessageFatal, kOfxMessageError, kOfxMessageWarning, kOfxMessageMessage,
                            kOfxMessageLog, kOfxMessageQuestion})
    if (std::string_view(type) == known) return true;
  return false;
}

std::string formatText(const char* format, va_list ap) {
  // A va_list can be walked only once, so the length is measured on a copy and `ap` is kept for
  // the real formatting.
  va_list sizing;
  va_copy(sizing, ap);
  const int length = std::vsnprintf(nullptr, 0, format, sizing);
  va_end(sizing);
  // An empty result and a formatting error (a negative length) both become empty text.
  if (length <= 0) return {};
  // One more for the terminator: "frame 12" has length 8, needs a buffer of 9, and the returned
  // string drops the terminator again.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, ap);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

OfxStatus deliver(void* handle, const char* type, const char* id, const char* format, va_list ap,
                  bool persistent) {
  Host* host = nullptr;
  if (handle) {
    EffectBase* effect = lookupHandle<EffectBase>(handle);
    if (!effect) return kOfxStatErrBadHandle;
    if (persistent && !effect->isInstance()) return kOfxStatErrBadHandle;
    host = &effect->host;
  } else {
    // A persistent message needs an instance to belong to, so no handle is an error there, while
    // an ordinary message goes to the current host.
    if (persistent) return kOfxStatErrBadHandle;
    host = Host::current();
  }
  if (!type || !isMessageType(type) || !format) return kOfxStatFailed;
  MessageRecord record{type, id ? id : "", formatText(format, ap), persistent};
  if (!host) return kOfxStatFailed;
  if (host->settings().echoMessages) {
    std::fprintf(stderr, "[ofxhost] %s %s: %s\n", record.type.c_str(),
                 record.id.empty() ? "-" : record.id.c_str(), record.text.c_str());
  }
  host->recordMessage(std::move(record));
  // Compares the caller's `type`, because the record has been moved from. A question returns the
  // configured reply in place of kOfxStatOK.
  if (std::string_view(type) == kOfxMessageQuestion) return host->settings().questionReply;
  return kOfxStatOK;
}

// va_start works only in the variadic function itself, so the list is opened here and handed on.
// guarded lets no exception out, so va_end is reached even if deliver throws.
OfxStatus message(void* handle, const char* type, const char* id, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  const OfxStatus status = guarded([&] { return deliver(handle, type, id, format, ap, false); });
  va_end(ap);
  return status;
}

OfxStatus setPersistentMessage(void* handle, const char* type, const char* id, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  const OfxStatus status = guarded([&] { return deliver(handle, type, id, format, ap, true); });
  va_end(ap);
  return status;
}

OfxStatus clearPersistentMessage(void* handle) {
  return guarded([&]() -> OfxStatus {
    EffectBase* effect = lookupHandle<EffectBase>(handle);
    if (!effect || !effect->isInstance()) return kOfxStatErrBadHandle;
    return kOfxStatOK;
  });
}

// The first entry is all that V1 of this suite contains, which lets the same table answer both
// versions.
constexpr OfxMessageSuiteV2 kSuite = {message, setPersistentMessage, clearPersistentMessage};

}  // namespace

const OfxMessageSuiteV2* message() { return &kSuite; }

}  // namespace ofxhost::suites
