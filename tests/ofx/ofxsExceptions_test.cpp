// Tests of how host statuses become the layer's exceptions, for suite calls and for
// property calls.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "ofxsCore.h"

namespace {

// Checks which exception each host status turns into. whatThrows runs a callable and reduces the
// outcome to one enumerator plus the status carried by a Suite exception, and one table of
// statuses drives both the suite-call and the property-call tests. The remaining tests cover the
// switch for unknown properties, the stricter OK-only check, a missing suite and the exceptions'
// texts. The switch is static state shared by the whole process, so a test that turns it off must
// turn it on again.
enum class Thrown { Nothing, Suite, BadAlloc, PropertyUnknown, PropertyValueIllegal };

// Writes suiteStatus only when a Suite exception is caught, so callers set it beforehand. An
// exception of a type not listed here passes through and fails the test.
template <class Call>
Thrown whatThrows(Call call, OfxStatus& suiteStatus) {
  try {
    call();
  } catch (const OFX::Exception::Suite& e) {
    suiteStatus = e.status();
    return Thrown::Suite;
  } catch (const std::bad_alloc&) {
    return Thrown::BadAlloc;
  } catch (const OFX::Exception::PropertyUnknownToHost&) {
    return Thrown::PropertyUnknown;
  } catch (const OFX::Exception::PropertyValueIllegalToHost&) {
    return Thrown::PropertyValueIllegal;
  }
  return Thrown::Nothing;
}

// One host status with its outcome on both paths: as the result of a suite call and as the result
// of a property call.
struct StatusCase {
  const char* name;
  OfxStatus status;
  Thrown suiteCall;
  Thrown propertyCall;
};

// The two columns differ in three rows only: unknown and unsupported become PropertyUnknown for a
// property call, and value becomes PropertyValueIllegal. The replies count as success on both
// paths, and memory is bad_alloc on both.
const StatusCase kStatusCases[] = {
    {"OK", kOfxStatOK, Thrown::Nothing, Thrown::Nothing},
    {"reply yes", kOfxStatReplyYes, Thrown::Nothing, Thrown::Nothing},
    {"reply no", kOfxStatReplyNo, Thrown::Nothing, Thrown::Nothing},
    {"reply default", kOfxStatReplyDefault, Thrown::Nothing, Thrown::Nothing},
    {"memory", kOfxStatErrMemory, Thrown::BadAlloc, Thrown::BadAlloc},
    {"unknown", kOfxStatErrUnknown, Thrown::Suite, Thrown::PropertyUnknown},
    {"unsupported", kOfxStatErrUnsupported, Thrown::Suite, Thrown::PropertyUnknown},
    {"value", kOfxStatErrValue, Thrown::Suite, Thrown::PropertyValueIllegal},
    {"bad handle", kOfxStatErrBadHandle, Thrown::Suite, Thrown::Suite},
    {"bad index", kOfxStatErrBadIndex, Thrown::Suite, Thrown::Suite},
    {"failed", kOfxStatFailed, Thrown::Suite, Thrown::Suite},
    {"image format", kOfxStatErrImageFormat, Thrown::Suite, Thrown::Suite},
};

TEST(StatusExceptions, SuiteCallsThrowByStatus) {
  for (const StatusCase& c : kStatusCases) {
    SCOPED_TRACE(c.name);
    // Starts as OK, which no row expecting a Suite exception uses, so an untouched variable cannot
    // pass the check below.
    OfxStatus carried = kOfxStatOK;
    EXPECT_EQ(whatThrows([&] { OFX::throwSuiteStatusException(c.status); }, carried), c.suiteCall);
    if (c.suiteCall == Thrown::Suite) {
      EXPECT_EQ(carried, c.status);
    }
  }
}

TEST(StatusExceptions, PropertyCallsThrowByStatus) {
  for (const StatusCase& c : kStatusCases) {
    SCOPED_TRACE(c.name);
    OfxStatus carried = kOfxStatOK;
    EXPECT_EQ(whatThrows([&] { OFX::throwPropertyStatusException(c.status, "OfxPropTime"); }, carried),
              c.propertyCall);
    if (c.propertyCall == Thrown::Suite) {
      EXPECT_EQ(carried, c.status);
    }
  }
}

TEST(StatusExceptions, UnknownPropertiesPassWhenTheSwitchIsOff) {
  // Affects every property set, and PropertyCallsThrowByStatus expects unknown properties to
  // throw, so the setting must not outlast this test.
  OFX::PropertySet::setThrowOnUnsupportedProperties(false);
  OfxStatus carried = kOfxStatOK;
  const Thrown unknown =
      whatThrows([] { OFX::throwPropertyStatusException(kOfxStatErrUnknown, "x"); }, carried);
  const Thrown value = whatThrows([] { OFX::throwPropertyStatusException(kOfxStatErrValue, "x"); }, carried);
  // Both outcomes are already stored, so the switch goes back on before anything is compared.
  OFX::PropertySet::setThrowOnUnsupportedProperties(true);
  EXPECT_EQ(unknown, Thrown::Nothing);
  EXPECT_EQ(value, Thrown::PropertyValueIllegal) << "the switch covers unknown properties only";
}

// Stricter than throwSuiteStatusException, which lets the three replies pass: here everything in
// the list throws, with its own status inside.
TEST(StatusExceptions, UnlessOKRejectsEveryReply) {
  const OfxStatus replies[] = {kOfxStatReplyYes, kOfxStatReplyNo, kOfxStatReplyDefault, kOfxStatFailed};
  for (OfxStatus status : replies) {
    SCOPED_TRACE(OFX::mapStatusToString(status));
    OfxStatus carried = kOfxStatOK;
    EXPECT_EQ(whatThrows([&] { OFX::throwUnlessOK(status); }, carried), Thrown::Suite);
    EXPECT_EQ(carried, status);
  }
  OfxStatus carried = kOfxStatOK;
  EXPECT_EQ(whatThrows([] { OFX::throwUnlessOK(kOfxStatOK); }, carried), Thrown::Nothing);
}

TEST(StatusExceptions, MissingSuiteIsUnsupported) {
  OfxStatus carried = kOfxStatOK;
  EXPECT_EQ(whatThrows([] { OFX::throwHostMissingSuiteException("OfxProgressSuite"); }, carried),
            Thrown::Suite);
  EXPECT_EQ(carried, kOfxStatErrUnsupported);
}

TEST(StatusExceptions, ExceptionsCarryTheirText) {
  // The temporary exception lives until the comparison ends, so the pointer from what() is still
  // valid while it is read.
  EXPECT_STREQ(OFX::Exception::Suite(kOfxStatErrBadHandle).what(), "kOfxStatErrBadHandle");
  EXPECT_EQ(static_cast<OfxStatus>(OFX::Exception::Suite(kOfxStatErrValue)), kOfxStatErrValue);
  EXPECT_STREQ(OFX::Exception::PropertyUnknownToHost("OfxPropTime").what(), "OfxPropTime");
  EXPECT_STREQ(OFX::Exception::TypeRequest(nullptr).what(), "");
  // A number outside the known codes gets a fixed text, not a null pointer.
  EXPECT_STREQ(OFX::mapStatusToString(424242), "unknown status");
}

}  // namespace
