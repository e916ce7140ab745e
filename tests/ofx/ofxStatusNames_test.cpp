// Tests of the table of status names: a row copied and half edited (a new code added by
// pasting its neighbour) names two codes alike or gives one code two names.
#include "ofxStatusNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

TEST(StatusNames, EachCodeAndEachNameAppearsOnce) {
  std::set<OfxStatus> codes;
  std::set<std::string> names;
  for (const OfxStatusName& entry : kOfxStatusNames) {
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(codes.insert(entry.status).second) << "code " << entry.status << " listed twice";
    EXPECT_TRUE(names.insert(entry.name).second) << "name listed twice";
    EXPECT_EQ(std::string_view(entry.name).substr(0, 8), "kOfxStat");
  }
}

TEST(StatusNames, LooksUpByCodeAndNamesTheRestUnknown) {
  struct Case {
    OfxStatus status;
    const char* expected;
  };
  const Case cases[] = {
      {kOfxStatOK, "kOfxStatOK"},
      {kOfxStatReplyDefault, "kOfxStatReplyDefault"},
      {kOfxStatGPURenderFailed, "kOfxStatGPURenderFailed"},
      {-1, "unknown status"},
      {15, "unknown status"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_STREQ(ofxStatusName(c.status), c.expected);
  }
}

}  // namespace
