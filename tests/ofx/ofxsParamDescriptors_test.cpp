// Tests of parameter definition over fake parameter and property suites: redefinition
// rules, a refused definition, choice options with labels and orders, page children.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "FakeSuites.h"
#include "ofxsParam.h"

namespace {

using OfxTest::FakePropertySet;

// The parameters defined through the fake suite, one property set each.
struct FakeParamSet {
  // Each set sits behind a unique_ptr, so its address, and with it the handle given out by
  // paramDefine, stays the same when more parameters are added.
  std::map<std::string, std::unique_ptr<FakePropertySet>> params;
  // Any value other than OK makes paramDefine fail with it, before anything is stored.
  OfxStatus refuseWith = kOfxStatOK;
};

// paramDefine is a plain function in a table of function pointers and ignores its set handle, so
// it finds the current test's data through this global. It is null between tests.
FakeParamSet* gParamSet = nullptr;

// Refusal is checked first, then a duplicate name, and only then is a set created. On both
// failures props is left unwritten and the map unchanged.
OfxStatus paramDefine(OfxParamSetHandle, const char* type, const char* name, OfxPropertySetHandle* props) {
  if (gParamSet->refuseWith != kOfxStatOK) return gParamSet->refuseWith;
  if (gParamSet->params.count(name) != 0) return kOfxStatErrExists;
  auto set = std::make_unique<FakePropertySet>();
  set->values[kOfxParamPropType] = {std::string(type)};
  set->values[kOfxParamPropHint] = {std::string()};
  // The three list properties exist but hold no values, so the first append lands at index 0.
  set->values[kOfxParamPropChoiceOption] = {};
  set->values[kOfxParamPropChoiceOrder] = {};
  set->values[kOfxParamPropPageChild] = {};
  *props = set->handle();
  // Moving the unique_ptr does not move the set it owns, so the handle stored above remains valid.
  gParamSet->params[name] = std::move(set);
  return kOfxStatOK;
}

// The braces zero the whole table, so paramDefine is the only entry that may be called; the others
// are null pointers.
OfxParameterSuiteV1 makeParamSuite() {
  OfxParameterSuiteV1 suite{};
  suite.paramDefine = paramDefine;
  return suite;
}

class TestParamSetDescriptor : public OFX::ParamSetDescriptor {
 public:
  // The object's own address serves as a handle that is not null. The fake never looks at it.
  TestParamSetDescriptor() { setParamSetHandle(reinterpret_cast<OfxParamSetHandle>(this)); }
};

class ParamDescriptorsTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so ScopedFakeSuites is already in place when the parameter
  // suite is added to the global table.
  ParamDescriptorsTest() {
    OFX::Private::gSuites.parameter = &paramSuite;
    gParamSet = &fakeSet;
  }
  // Clears the global before the members are destroyed, so it never points at a dead fakeSet.
  ~ParamDescriptorsTest() override { gParamSet = nullptr; }

  // at() throws for a parameter that was never defined, while operator[] adds an empty list for a
  // property that was never set. Check the size or be sure of the write before indexing.
  std::vector<OfxTest::PropertyValue>& values(const std::string& param, const char* property) {
    return fakeSet.params.at(param)->values[property];
  }

  OfxTest::ScopedFakeSuites suites;
  OfxParameterSuiteV1 paramSuite = makeParamSuite();
  FakeParamSet fakeSet;
  // Declared after the suites and the fake set, so it is destroyed before the data it refers to.
  TestParamSetDescriptor desc;
};

// The descriptor must answer a repeated definition from its own record: the fake would return
// ErrExists for a second call with the same name. A request for another type gives nullptr and
// leaves the first definition as it was.
TEST_F(ParamDescriptorsTest, RedefiningReturnsTheSameObjectOnlyForTheSameType) {
  OFX::DoubleParamDescriptor* mix = desc.defineDoubleParam("mix");
  ASSERT_NE(mix, nullptr);
  EXPECT_EQ(desc.defineDoubleParam("mix"), mix);
  EXPECT_EQ(desc.defineIntParam("mix"), nullptr);
  EXPECT_EQ(desc.defineRGBParam("mix"), nullptr);
  EXPECT_EQ(desc.getParamDescriptor("mix"), mix);
  EXPECT_EQ(fakeSet.params.size(), 1u) << "the host is asked once";
  EXPECT_EQ(std::get<std::string>(values("mix", kOfxParamPropType)[0]), kOfxParamTypeDouble);
}

TEST_F(ParamDescriptorsTest, ARefusedDefinitionThrowsItsStatus) {
  fakeSet.refuseWith = kOfxStatErrUnsupported;
  try {
    desc.defineChoiceParam("mode");
    // Reached only if no exception was thrown; without it the test would pass silently in that
    // case.
    ADD_FAILURE() << "a refused definition must throw";
  } catch (const OFX::Exception::Suite& e) {
    EXPECT_EQ(e.status(), kOfxStatErrUnsupported);
  }
  // The failed definition must not leave an entry behind that a later lookup would find.
  EXPECT_EQ(desc.getParamDescriptor("mode"), nullptr);
}

// Options are appended one by one, and a label is not stored with its option but added to the
// parameter's hint as a line "option: label". "Invert" has no label and adds no line.
TEST_F(ParamDescriptorsTest, ChoiceOptionsAppendWithLabelsAndOrders) {
  OFX::ChoiceParamDescriptor* mode = desc.defineChoiceParam("mode");
  mode->appendOption("Invert");
  mode->appendOption("Coordinates", "writes each pixel's position", 5);
  mode->appendOption("Pass Through", "copies the source");
  EXPECT_EQ(mode->getNOptions(), 3);
  const auto& options = values("mode", kOfxParamPropChoiceOption);
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(std::get<std::string>(options[2]), "Pass Through");
  EXPECT_EQ(std::get<std::string>(values("mode", kOfxParamPropHint)[0]),
            "Coordinates: writes each pixel's position\nPass Through: copies the source");
  const auto& orders = values("mode", kOfxParamPropChoiceOrder);
  // The order 5 belongs to option 1, and writing at index 1 makes the list two long, with a filler
  // at index 0. The third option has no order and does not extend it.
  ASSERT_EQ(orders.size(), 2u) << "only the option given an order writes one, at its own index";
  EXPECT_EQ(std::get<int>(orders[1]), 5);

  mode->resetOptions();
  EXPECT_EQ(mode->getNOptions(), 0);
}

// A page stores the names of its children in the order they were added, and a parameter's parent
// is likewise stored as the group's name.
TEST_F(ParamDescriptorsTest, PageChildrenKeepOrderAndSkipNames) {
  OFX::PageParamDescriptor* page = desc.definePageParam("Controls");
  OFX::GroupParamDescriptor* group = desc.defineGroupParam("mainGroup");
  OFX::BooleanParamDescriptor* enabled = desc.defineBooleanParam("enabled");
  enabled->setParent(*group);
  page->addChild(*enabled);
  // The skip markers go through the same addChild as real parameters, but what lands in the list
  // is the host's constant for a skipped row or column.
  page->addChild(OFX::PageParamDescriptor::gSkipRow);
  page->addChild(OFX::PageParamDescriptor::gSkipColumn);
  const auto& children = values("Controls", kOfxParamPropPageChild);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(std::get<std::string>(children[0]), "enabled");
  EXPECT_EQ(std::get<std::string>(children[1]), kOfxParamPageSkipRow);
  EXPECT_EQ(std::get<std::string>(children[2]), kOfxParamPageSkipColumn);
  EXPECT_EQ(std::get<std::string>(values("enabled", kOfxParamPropParent)[0]), "mainGroup");
}

// Both properties fail with the same status, so the difference lies in the setters: setOpen
// ignores the refusal, and setLabel turns it into PropertyUnknownToHost.
TEST_F(ParamDescriptorsTest, OnlyTheRequiredSettersThrowOnRefusal) {
  OFX::GroupParamDescriptor* group = desc.defineGroupParam("advancedGroup");
  fakeSet.params.at("advancedGroup")->failures[kOfxParamPropGroupOpen] = kOfxStatErrUnknown;
  fakeSet.params.at("advancedGroup")->failures[kOfxPropLabel] = kOfxStatErrUnknown;
  EXPECT_NO_THROW(group->setOpen(false));
  EXPECT_THROW(group->setLabel("Advanced"), OFX::Exception::PropertyUnknownToHost);
}

}  // namespace
