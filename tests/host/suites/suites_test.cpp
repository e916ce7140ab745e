// Tests of the suites as a plug-in calls them on a live instance of the test plug-in:
// the status for bad handles, names and values in every suite, and the working parts of
// the image effect, parameter, memory, message, progress and time line suites.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "ofxProgress.h"
#include "ofxTimeLine.h"
#include "test_support.h"

namespace ofxhost {
namespace {

// Holds the suite tables a plug-in would fetch, taken from the fixture's host once it has loaded
// the plug-in and made an instance. The tests call through these C function pointers, so handles
// are checked just as for a plug-in's calls.
class Suites : public test::EffectFixture {
 protected:
  void SetUp() override {
    test::EffectFixture::SetUp();
    // The base SetUp may stop at a failed ASSERT, which returns only from itself; without this
    // check the lines below could run with no host.
    ASSERT_FALSE(HasFatalFailure());
    effect = static_cast<const OfxImageEffectSuiteV1*>(host->fetchSuite(kOfxImageEffectSuite, 1));
    param = static_cast<const OfxParameterSuiteV1*>(host->fetchSuite(kOfxParameterSuite, 1));
    memory = static_cast<const OfxMemorySuiteV1*>(host->fetchSuite(kOfxMemorySuite, 1));
    thread = static_cast<const OfxMultiThreadSuiteV1*>(host->fetchSuite(kOfxMultiThreadSuite, 1));
    // The lookup returns an untyped pointer, so the version asked for must match the struct it is
    // cast to: 2 for the V2 tables, 1 for the V1 ones.
    message = static_cast<const OfxMessageSuiteV2*>(host->fetchSuite(kOfxMessageSuite, 2));
    progress = static_cast<const OfxProgressSuiteV2*>(host->fetchSuite("OfxProgressSuite", 2));
    timeLine = static_cast<const OfxTimeLineSuiteV1*>(host->fetchSuite("OfxTimeLineSuite", 1));
  }

  // Expects rather than asserts, because a googletest ASSERT needs a void function; a failed
  // lookup is reported and the test goes on with whatever the handle holds.
  OfxParamHandle paramHandle(const char* name) {
    OfxParamHandle handle = nullptr;
    EXPECT_EQ(param->paramGetHandle(instance->paramSet.handle(), name, &handle, nullptr), kOfxStatOK);
    return handle;
  }

  const OfxImageEffectSuiteV1* effect = nullptr;
  const OfxParameterSuiteV1* param = nullptr;
  const OfxMemorySuiteV1* memory = nullptr;
  const OfxMultiThreadSuiteV1* thread = nullptr;
  const OfxMessageSuiteV2* message = nullptr;
  const OfxProgressSuiteV2* progress = nullptr;
  const OfxTimeLineSuiteV1* timeLine = nullptr;
};

// The call is kept as a function so that it runs in the loop, under its trace name, and not while
// the table is built.
struct StatusCase {
  const char* name;
  std::function<OfxStatus()> call;
  OfxStatus expected;
};

TEST_F(Suites, BadHandlesNamesAndValuesGetTheirStatus) {
  // A real address the host never gave out: it is not null and it stays valid, so the host must
  // refuse it by knowing its own handles, not by a null check.
  int notAHandle = 0;
  void* garbage = &notAHandle;
  const auto inst = instance->handle();
  // A genuine handle of the wrong kind: the descriptor is known to the host, yet calls meant for
  // instances must refuse it, and clipDefine must too now that describing is over.
  const auto desc = reinterpret_cast<OfxImageEffectHandle>(host->descriptor());
  OfxPropertySetHandle props = nullptr;
  OfxParamSetHandle paramSet = nullptr;
  OfxImageClipHandle clip = nullptr;
  OfxParamHandle p = nullptr;
  OfxRectD rect{};
  void* block = nullptr;
  int i = 0;
  double d = 0;
  // The statuses separate the causes: a bad handle gives kOfxStatErrBadHandle, a good handle with
  // an unlisted name kOfxStatErrUnknown, a value the parameter can't hold kOfxStatErrValue, and an
  // operation its type lacks, such as reading a button, kOfxStatErrUnsupported. The cases run in
  // order on one instance, so a refused call must leave nothing behind for later ones: no started
  // progress, no open edit and no key.
  const StatusCase cases[] = {
      {"getPropertySet of NULL", [&] { return effect->getPropertySet(nullptr, &props); },
       kOfxStatErrBadHandle},
      {"getParamSet of garbage",
       [&] { return effect->getParamSet(static_cast<OfxImageEffectHandle>(garbage), &paramSet); },
       kOfxStatErrBadHandle},
      {"clipGetHandle on a descriptor", [&] { return effect->clipGetHandle(desc, "Source", &clip, nullptr); },
       kOfxStatErrBadHandle},
      {"clipGetHandle of an unknown clip",
       [&] { return effect->clipGetHandle(inst, "Matte", &clip, nullptr); }, kOfxStatErrUnknown},
      {"clipDefine on an instance", [&] { return effect->clipDefine(inst, "Extra", &props); },
       kOfxStatErrBadHandle},
      {"clipDefine on the descriptor after describe",
       [&] { return effect->clipDefine(desc, "Extra", &props); }, kOfxStatErrBadHandle},
      {"clipGetPropertySet of NULL", [&] { return effect->clipGetPropertySet(nullptr, &props); },
       kOfxStatErrBadHandle},
      {"clipGetImage of NULL", [&] { return effect->clipGetImage(nullptr, 0, nullptr, &props); },
       kOfxStatErrBadHandle},
      {"clipReleaseImage of a set that is no image",
       [&] { return effect->clipReleaseImage(instance->props.handle()); }, kOfxStatErrBadHandle},
      {"clipGetRegionOfDefinition of garbage",
       [&] { return effect->clipGetRegionOfDefinition(static_cast<OfxImageClipHandle>(garbage), 0, &rect); },
       kOfxStatErrBadHandle},
      {"imageMemoryLock of garbage",
       [&] { return effect->imageMemoryLock(static_cast<OfxImageMemoryHandle>(garbage), &block); },
       kOfxStatErrBadHandle},
      {"imageMemoryFree of NULL", [&] { return effect->imageMemoryFree(nullptr); }, kOfxStatErrBadHandle},
      {"paramGetHandle of NULL", [&] { return param->paramGetHandle(nullptr, "mix", &p, nullptr); },
       kOfxStatErrBadHandle},
      {"paramGetHandle of an unknown name",
       [&] { return param->paramGetHandle(instance->paramSet.handle(), "noSuch", &p, nullptr); },
       kOfxStatErrUnknown},
      {"paramDefine on an instance",
       [&] { return param->paramDefine(instance->paramSet.handle(), kOfxParamTypeDouble, "extra", nullptr); },
       kOfxStatErrBadHandle},
      {"paramGetValue of garbage",
       [&] { return param->paramGetValue(static_cast<OfxParamHandle>(garbage), &d); }, kOfxStatErrBadHandle},
      {"paramGetValue of a button", [&] { return param->paramGetValue(paramHandle("toggle"), &i); },
       kOfxStatErrUnsupported},
      {"paramSetValue of a boolean to 2", [&] { return param->paramSetValue(paramHandle("enabled"), 2); },
       kOfxStatErrValue},
      {"paramSetValue of a choice past its options",
       [&] { return param->paramSetValue(paramHandle("mode"), 3); }, kOfxStatErrValue},
      {"paramSetValueAtTime of a double to NaN",
       [&] { return param->paramSetValueAtTime(paramHandle("mix"), 1.0, std::nan("")); }, kOfxStatErrValue},
      {"paramGetDerivative of an integer",
       [&] { return param->paramGetDerivative(paramHandle("seed"), 0.0, &d); }, kOfxStatErrUnsupported},
      {"paramEditEnd without a begin", [&] { return param->paramEditEnd(instance->paramSet.handle()); },
       kOfxStatFailed},
      {"paramGetKeyTime without keys",
       [&] {
         // mix has no keys, so even index 0 is out of range. The NaN case above also targets mix;
         // had it stored a key before refusing, this lookup would find it.
         OfxTime t = 0;
         return param->paramGetKeyTime(paramHandle("mix"), 0, &t);
       },
       kOfxStatErrBadIndex},
      {"memoryFree of a pointer it never gave", [&] { return memory->memoryFree(garbage); },
       kOfxStatErrBadHandle},
      {"memoryAlloc for a garbage effect", [&] { return memory->memoryAlloc(garbage, 16, &block); },
       kOfxStatErrBadHandle},
      {"mutexLock of NULL", [&] { return thread->mutexLock(nullptr); }, kOfxStatErrBadHandle},
      {"message for a garbage handle", [&] { return message->message(garbage, kOfxMessageLog, "", "x"); },
       kOfxStatErrBadHandle},
      {"message of an unknown type", [&] { return message->message(inst, "OfxMessageShout", "", "x"); },
       kOfxStatFailed},
      {"persistent message without an instance",
       [&] { return message->setPersistentMessage(nullptr, kOfxMessageError, "", "x"); },
       kOfxStatErrBadHandle},
      {"progressUpdate without a start", [&] { return progress->progressUpdate(inst, 0.5); }, kOfxStatFailed},
      {"progressStart on a descriptor", [&] { return progress->progressStart(desc, "x", "id"); },
       kOfxStatErrBadHandle},
      {"getTime of garbage", [&] { return timeLine->getTime(garbage, &d); }, kOfxStatErrBadHandle},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.expected);
  }
}

TEST_F(Suites, APluginSetSendsItsBracketFromInsideTheCall) {
  // Loading and creating the instance have already logged actions; starting from this count leaves
  // just those caused by the set.
  const std::size_t before = host->actions().size();
  ASSERT_EQ(param->paramSetValue(paramHandle("mix"), 0.5), kOfxStatOK);
  EXPECT_EQ(test::actionLines(*host, before),
            (std::vector<std::string>{"OfxActionBeginInstanceChanged OfxChangePluginEdited",
                                      "OfxActionInstanceChanged mix OfxChangePluginEdited",
                                      "OfxActionEndInstanceChanged OfxChangePluginEdited"}));
  // The message comes from the plug-in's own handler, which shows that the action reached it and
  // was not just logged.
  EXPECT_EQ(test::messageTexts(*host), (std::vector<std::string>{"changed mix by plugin"}));
  double mix = 0;
  ASSERT_EQ(param->paramGetValue(paramHandle("mix"), &mix), kOfxStatOK);
  EXPECT_EQ(mix, 0.5);
}

TEST_F(Suites, ParameterPropertySetsAreTypedAndMostlyReadOnlyOnInstances) {
  const auto* property = static_cast<const OfxPropertySuiteV1*>(host->fetchSuite(kOfxPropertySuite, 1));
  OfxPropertySetHandle props = nullptr;
  ASSERT_EQ(param->paramGetPropertySet(paramHandle("mix"), &props), kOfxStatOK);
  char* type = nullptr;
  ASSERT_EQ(property->propGetString(props, kOfxParamPropType, 0, &type), kOfxStatOK);
  EXPECT_STREQ(type, kOfxParamTypeDouble);
  ASSERT_EQ(property->propGetString(props, kOfxPropType, 0, &type), kOfxStatOK);
  EXPECT_STREQ(type, kOfxTypeParameterInstance);
  // What defines the parameter, its type and default, is refused on an instance, while the label
  // and the enabled flag may still change.
  EXPECT_EQ(property->propSetString(props, kOfxParamPropType, 0, kOfxParamTypeInteger), kOfxStatErrValue);
  EXPECT_EQ(property->propSetDouble(props, kOfxParamPropDefault, 0, 3.0), kOfxStatErrValue);
  EXPECT_EQ(property->propSetString(props, kOfxPropLabel, 0, "Amount"), kOfxStatOK);
  EXPECT_EQ(property->propSetInt(props, kOfxParamPropEnabled, 0, 0), kOfxStatOK);
  double max = 0;
  ASSERT_EQ(property->propGetDouble(props, kOfxParamPropMax, 0, &max), kOfxStatOK);
  EXPECT_EQ(max, 1.0);
}

TEST_F(Suites, TheInstancePropertySetMatchesTheContextAndKeepsThePluginsData) {
  const PropertySet& p = instance->props;
  EXPECT_EQ(p.getString(kOfxPropType), kOfxTypeImageEffectInstance);
  EXPECT_EQ(p.getString(kOfxImageEffectPropContext), kOfxImageEffectContextFilter);
  EXPECT_NE(p.getPointer(kOfxPropInstanceData), nullptr) << "the plug-in stores its object here";
  EXPECT_EQ(p.getPointer(kOfxImageEffectPropPluginHandle), host->descriptor()->handle());
  const auto* property = static_cast<const OfxPropertySuiteV1*>(host->fetchSuite(kOfxPropertySuite, 1));
  EXPECT_EQ(property->propSetString(p.handle(), kOfxImageEffectPropContext, 0, kOfxImageEffectContextGeneral),
            kOfxStatErrValue);
  // Instances carry only instance properties.
  int dimension = 0;
  EXPECT_EQ(property->propGetDimension(p.handle(), kOfxImageEffectPropSupportedPixelDepths, &dimension),
            kOfxStatErrUnknown);
}

TEST_F(Suites, MemoryIsAlignedAndFreedOnce) {
  // Zero bytes is a valid request: it must succeed and give a block that is freed like the others.
  for (std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{1000}}) {
    SCOPED_TRACE(bytes);
    void* block = nullptr;
    ASSERT_EQ(memory->memoryAlloc(instance->handle(), bytes, &block), kOfxStatOK);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    EXPECT_EQ(memory->memoryFree(block), kOfxStatOK);
    // Only the address is passed again, nothing is read through it; the host must have forgotten
    // the block at the first free.
    EXPECT_EQ(memory->memoryFree(block), kOfxStatErrBadHandle);
  }
  void* huge = nullptr;
  // The largest size_t, where adding room for 16-byte alignment would wrap: with 64 bits, adding
  // 15 gives 14, a size that could be allocated. The status must report the size, not the null
  // effect.
  EXPECT_EQ(memory->memoryAlloc(nullptr, ~std::size_t{0}, &huge), kOfxStatErrMemory);
}

TEST_F(Suites, ImageMemoryLocksNestAndIsAligned) {
  OfxImageMemoryHandle handle = nullptr;
  ASSERT_EQ(effect->imageMemoryAlloc(nullptr, 100, &handle), kOfxStatOK);
  void* first = nullptr;
  void* second = nullptr;
  ASSERT_EQ(effect->imageMemoryLock(handle, &first), kOfxStatOK);
  // Locks are counted and the block stays put: two locks give one address and need two unlocks,
  // and a third unlock fails but leaves the handle valid, so it can still be freed.
  ASSERT_EQ(effect->imageMemoryLock(handle, &second), kOfxStatOK);
  EXPECT_EQ(first, second);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16, 0u);
  EXPECT_EQ(effect->imageMemoryUnlock(handle), kOfxStatOK);
  EXPECT_EQ(effect->imageMemoryUnlock(handle), kOfxStatOK);
  EXPECT_EQ(effect->imageMemoryUnlock(handle), kOfxStatFailed);
  EXPECT_EQ(effect->imageMemoryFree(handle), kOfxStatOK);
  EXPECT_EQ(effect->imageMemoryFree(handle), kOfxStatErrBadHandle);
}

TEST_F(Suites, MessagesAreFormattedRecordedAndAnswered) {
  EXPECT_EQ(message->message(instance->handle(), kOfxMessageWarning, "w1", "%d of %s", 3, "four"),
            kOfxStatOK);
  // A message needs no effect: a null handle is accepted here, though garbage is refused in the
  // status table. The quiet host answers the question with yes, and the null id is recorded as an
  // empty string.
  EXPECT_EQ(message->message(nullptr, kOfxMessageQuestion, nullptr, "Sure?"), kOfxStatReplyYes);
  EXPECT_EQ(message->setPersistentMessage(instance->handle(), kOfxMessageError, "e1", "stuck"), kOfxStatOK);
  EXPECT_EQ(message->clearPersistentMessage(instance->handle()), kOfxStatOK);
  const std::vector<MessageRecord> messages = host->messages();
  // Four calls but three records, as clearing a persistent message adds none.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].type, kOfxMessageWarning);
  EXPECT_EQ(messages[0].id, "w1");
  EXPECT_EQ(messages[0].text, "3 of four");
  EXPECT_EQ(messages[1].id, "");
  EXPECT_TRUE(messages[2].persistent);
}

TEST_F(Suites, TheTimeLineIsTheInstanceTimeAndTheProgressBalances) {
  double time = -1;
  // Set straight on the instance to show that getTime reads this field; gotoTime below writes the
  // same one.
  instance->time = 6;
  ASSERT_EQ(timeLine->getTime(instance->handle(), &time), kOfxStatOK);
  EXPECT_EQ(time, 6);
  ASSERT_EQ(timeLine->gotoTime(instance->handle(), 8), kOfxStatOK);
  EXPECT_EQ(instance->time, 8);
  double first = -1, last = -1;
  ASSERT_EQ(timeLine->getTimeBounds(instance->handle(), &first, &last), kOfxStatOK);
  EXPECT_EQ(first, host->settings().firstFrame);
  EXPECT_EQ(last, host->settings().lastFrame);
  ASSERT_EQ(progress->progressStart(instance->handle(), "Working", "p1"), kOfxStatOK);
  EXPECT_EQ(progress->progressUpdate(instance->handle(), 0.5), kOfxStatOK);
  EXPECT_EQ(progress->progressEnd(instance->handle()), kOfxStatOK);
  // The one progress has already ended, so a second end is refused and not logged: the count below
  // stays at start, update and end.
  EXPECT_EQ(progress->progressEnd(instance->handle()), kOfxStatFailed);
  ASSERT_EQ(host->progress().size(), 3u);
  EXPECT_EQ(host->progress()[0].text, "Working");
}

TEST_F(Suites, ClipsAnswerNoImageOutsideARender) {
  OfxImageClipHandle clip = nullptr;
  ASSERT_EQ(effect->clipGetHandle(instance->handle(), "Source", &clip, nullptr), kOfxStatOK);
  OfxPropertySetHandle image = nullptr;
  // The clip handle is good, so the status is a plain failure: with no frame being rendered there
  // is no image to hand out.
  EXPECT_EQ(effect->clipGetImage(clip, 0, nullptr, &image), kOfxStatFailed);
  ASSERT_EQ(host->faults().size(), 1u) << "a fetch outside a render is a plug-in fault";
  // TearDown would fail the test over a logged fault, so its check is turned off once the single
  // expected one has been confirmed.
  expectNoFaults = false;
  OfxRectD rod{};
  // The region needs no render: its far corner is expected to match the project size in the
  // settings.
  ASSERT_EQ(effect->clipGetRegionOfDefinition(clip, 0, &rod), kOfxStatOK);
  EXPECT_EQ(rod.x2, host->settings().projectWidth);
  EXPECT_EQ(rod.y2, host->settings().projectHeight);
}

}  // namespace
}  // namespace ofxhost
