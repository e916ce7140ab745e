// Messages to the user through the host's message suite.
//
// The text always goes as the argument of a "%s" format, never as the format itself: a
// text containing '%' would otherwise make the host's printf read arguments that were
// never passed. The call's binary interface is the same either way.
#include "ofxsMessage.h"

#include "ofxsEnumStrings.h"
#include "ofxsSuites.h"

namespace OFX::Private {
namespace {

constexpr const char* kTextFormat = "%s";

Message::MessageReplyEnum toReply(OfxStatus status) {
  switch (status) {
    case kOfxStatOK:
      return Message::eMessageReplyOK;
    case kOfxStatReplyYes:
      return Message::eMessageReplyYes;
    case kOfxStatReplyNo:
      return Message::eMessageReplyNo;
    default:
      return Message::eMessageReplyFailed;
  }
}

}  // namespace

Message::MessageReplyEnum sendMessage(void* handle, Message::MessageTypeEnum type, const std::string& id,
                                      const std::string& text) noexcept {
  const OfxMessageSuiteV1* suite = gSuites.message;
  if (!suite || !suite->message) return Message::eMessageReplyFailed;
  return toReply(
      suite->message(handle, mapMessageTypeEnumToString(type), id.c_str(), kTextFormat, text.c_str()));
}

Message::MessageReplyEnum setPersistentMessage(void* handle, Message::MessageTypeEnum type,
                                               const std::string& id, const std::string& text) noexcept {
  const OfxMessageSuiteV2* suite = gSuites.messageV2;
  if (!suite || !suite->setPersistentMessage) return Message::eMessageReplyFailed;
  return toReply(suite->setPersistentMessage(handle, mapMessageTypeEnumToString(type), id.c_str(),
                                             kTextFormat, text.c_str()));
}

Message::MessageReplyEnum clearPersistentMessage(void* handle) noexcept {
  const OfxMessageSuiteV2* suite = gSuites.messageV2;
  if (!suite || !suite->clearPersistentMessage) return Message::eMessageReplyFailed;
  return toReply(suite->clearPersistentMessage(handle));
}

}  // namespace OFX::Private
