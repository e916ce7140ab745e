// Tests of the exception firewall every C entry point runs its body in.
#include "ofxsStatusFirewall.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Runs each row's body through runWithStatusFirewall and compares the status that comes back with
// the expected one. A body either returns or throws: a suite exception keeps the status it
// carries, even kOfxStatOK, while a missing host feature and exhausted memory have statuses of
// their own. The other throws, down to a plain int, end as kOfxStatFailed.
TEST(StatusFirewall, EveryExceptionBecomesItsStatus) {
  struct Case {
    const char* name;
    // The throwing lambdas spell out their OfxStatus return type, since without a return statement
    // it would be deduced as void and not convert to this type.
    std::function<OfxStatus()> body;
    OfxStatus expected;
  };
  const Case cases[] = {
      {"returns its status", [] { return kOfxStatReplyDefault; }, kOfxStatReplyDefault},
      {"suite carries its status", []() -> OfxStatus { throw OFX::Exception::Suite(kOfxStatErrBadIndex); },
       kOfxStatErrBadIndex},
      {"suite OK stays OK", []() -> OfxStatus { throw OFX::Exception::Suite(kOfxStatOK); }, kOfxStatOK},
      {"host inadequate", []() -> OfxStatus { throw OFX::Exception::HostInadequate("OfxMessageSuite"); },
       kOfxStatErrMissingHostFeature},
      {"property unknown", []() -> OfxStatus { throw OFX::Exception::PropertyUnknownToHost("OfxPropTime"); },
       kOfxStatErrMissingHostFeature},
      {"bad alloc", []() -> OfxStatus { throw std::bad_alloc(); }, kOfxStatErrMemory},
      {"property value illegal", []() -> OfxStatus { throw OFX::Exception::PropertyValueIllegalToHost("x"); },
       kOfxStatFailed},
      {"type request", []() -> OfxStatus { throw OFX::Exception::TypeRequest("mix"); }, kOfxStatFailed},
      {"invalid argument", []() -> OfxStatus { throw std::invalid_argument("context"); }, kOfxStatFailed},
      {"runtime error", []() -> OfxStatus { throw std::runtime_error("load"); }, kOfxStatFailed},
      {"not an exception class", []() -> OfxStatus { throw 42; }, kOfxStatFailed},
      {"a string", []() -> OfxStatus { throw std::string("text"); }, kOfxStatFailed},
  };
  for (const Case& c : cases) {
    // Names the row in a failure; EXPECT_EQ lets the loop go on to later rows.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OFX::Private::runWithStatusFirewall(c.body), c.expected);
  }
}

}  // namespace
