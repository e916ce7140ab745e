// Messages to the user through the host's message suite: the message kinds and replies.
#pragma once

#include <string>

#include "ofxsCore.h"

namespace OFX::Message {

enum MessageTypeEnum {
  eMessageFatal,
  eMessageError,
  eMessageMessage,
  eMessageWarning,
  eMessageLog,
  eMessageQuestion
};

enum MessageReplyEnum { eMessageReplyOK, eMessageReplyYes, eMessageReplyNo, eMessageReplyFailed };

}  // namespace OFX::Message

namespace OFX::Private {

// Sends text through the message suite for a descriptor, an instance or nothing (handle
// NULL). Never throws: no suite or a refusal answers eMessageReplyFailed.
Message::MessageReplyEnum sendMessage(void* handle, Message::MessageTypeEnum type, const std::string& id,
                                      const std::string& text) noexcept;

// The persistent variants need the V2 suite; without it they answer eMessageReplyFailed.
Message::MessageReplyEnum setPersistentMessage(void* handle, Message::MessageTypeEnum type,
                                               const std::string& id, const std::string& text) noexcept;
Message::MessageReplyEnum clearPersistentMessage(void* handle) noexcept;

}  // namespace OFX::Private
