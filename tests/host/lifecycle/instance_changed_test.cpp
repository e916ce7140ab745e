// Tests of parameter changes through the real test plug-in: user edits and button
// presses send the user-edited bracket, the plug-in's own sets inside it send nested
// plug-in-edited brackets from inside the set call, plain sets and instance creation
// send nothing, and the plug-in's log messages show what it received.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "test_support.h"

namespace ofxhost {
namespace {

using test::actionLines;
using test::messageTexts;
using test::numbers;

// Edits parameters and presses buttons on a live instance, then compares two records the host
// keeps: the actions it sent and the messages the plug-in posted in reply. The fixture supplies
// the host and the instance for each test. Since loading and creation already leave actions in the
// record, most tests note its length first and look only at what follows. User edits and button
// presses go through the bracket of begin, changed and end, while plain sets and keys change the
// value silently.
class InstanceChanged : public test::EffectFixture {};

// Begin, changed and end for the button, with a second such triple between the outer changed and
// the outer end, because the plug-in sets enabled while it is handling the press.
const std::vector<std::string> kToggleBracket = {
    "OfxActionBeginInstanceChanged OfxChangeUserEdited",
    "OfxActionInstanceChanged toggle OfxChangeUserEdited",
    "OfxActionBeginInstanceChanged OfxChangePluginEdited",
    "OfxActionInstanceChanged enabled OfxChangePluginEdited",
    "OfxActionEndInstanceChanged OfxChangePluginEdited",
    "OfxActionEndInstanceChanged OfxChangeUserEdited",
};

TEST_F(InstanceChanged, NothingIsSentWhileTheInstanceIsCreated) {
  // Without a start position the lines begin at the load, so this is the whole history and would
  // show a stray change action.
  EXPECT_EQ(actionLines(*host),
            (std::vector<std::string>{kOfxActionLoad, kOfxActionDescribe,
                                      kOfxImageEffectActionDescribeInContext, kOfxActionCreateInstance}));
  EXPECT_TRUE(host->messages().empty());
}

TEST_F(InstanceChanged, ToggleSendsAUserBracketWithTheNestedPluginBracketInside) {
  // The number of actions so far is also the index of the first one the press will add.
  const std::size_t before = host->actions().size();
  const Outcome pressed = pressButton(*instance, "toggle");
  ASSERT_TRUE(pressed.ok()) << pressed.message;
  EXPECT_EQ(actionLines(*host, before), kToggleBracket);
  // The nested bracket runs inside the outer instanceChanged: one level deeper.
  const std::vector<ActionRecord> actions = host->actions();
  // Actions are listed in the order they start: the outer changed is second, at before + 1, and
  // the nested changed fourth, at before + 3, although the nested one ends first.
  EXPECT_EQ(actions[before + 1].depth, 0);
  EXPECT_EQ(actions[before + 3].depth, 1);
  for (std::size_t i = before; i < actions.size(); ++i) EXPECT_EQ(actions[i].status, kOfxStatReplyDefault);
  EXPECT_EQ(messageTexts(*host),
            (std::vector<std::string>{"changed toggle by user", "changed enabled by plugin"}));
  // The parameter starts at 1, so one press leaves 0.
  EXPECT_EQ(valueNow("enabled").numbers, (std::vector<double>{0}));
}

TEST_F(InstanceChanged, PressingToggleTwiceRestoresTheValue) {
  ASSERT_TRUE(pressButton(*instance, "toggle").ok());
  ASSERT_TRUE(pressButton(*instance, "toggle").ok());
  // The first press takes 1 to 0 and the second 0 to 1, each with its own pair of messages.
  EXPECT_EQ(valueNow("enabled").numbers, (std::vector<double>{1}));
  EXPECT_EQ(messageTexts(*host),
            (std::vector<std::string>{"changed toggle by user", "changed enabled by plugin",
                                      "changed toggle by user", "changed enabled by plugin"}));
}

TEST_F(InstanceChanged, ResetRestoresEveryParameterAndReportsEachSet) {
  // Each value differs from the default expected below, so a parameter the reset forgets is
  // noticed.
  const std::pair<const char*, ParamValue> changes[] = {
      {"enabled", numbers({0})},          {"mode", numbers({2})}, {"mix", numbers({0.25})},
      {"tint", numbers({0.1, 0.2, 0.3})}, {"gain", numbers({3})}, {"seed", numbers({55})}};
  // Plain sets send no action, so the messages checked at the end come from the reset alone.
  for (const auto& [name, value] : changes) ASSERT_TRUE(setValue(*instance, name, value).ok()) << name;
  ASSERT_TRUE(pressButton(*instance, "reset").ok());
  const std::pair<const char*, std::vector<double>> expected[] = {
      {"enabled", {1}}, {"mode", {0}}, {"mix", {1}}, {"tint", {1, 1, 1}}, {"gain", {1}}, {"seed", {7}}};
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(valueNow(name).numbers, value);
  }
  // One message for the button and six for the parameters, in the order the plug-in sets them.
  EXPECT_EQ(
      messageTexts(*host),
      (std::vector<std::string>{"changed reset by user", "changed enabled by plugin",
                                "changed mode by plugin", "changed mix by plugin", "changed tint by plugin",
                                "changed gain by plugin", "changed seed by plugin"}));
}

TEST_F(InstanceChanged, AUserEditSendsOneUserBracketWithTheNameTimeAndScale) {
  instance->time = 12;
  const std::size_t before = host->actions().size();
  ASSERT_TRUE(userEdit(*instance, "mix", numbers({0.5})).ok());
  // Three lines and no nested bracket, since the plug-in sets nothing of its own when mix changes.
  EXPECT_EQ(actionLines(*host, before),
            (std::vector<std::string>{"OfxActionBeginInstanceChanged OfxChangeUserEdited",
                                      "OfxActionInstanceChanged mix OfxChangeUserEdited",
                                      "OfxActionEndInstanceChanged OfxChangeUserEdited"}));
  EXPECT_EQ(messageTexts(*host), (std::vector<std::string>{"changed mix by user"}));
  EXPECT_EQ(valueNow("mix").numbers, (std::vector<double>{0.5}));
}

TEST_F(InstanceChanged, PlainSetsAndKeysSendNothing) {
  const std::size_t before = host->actions().size();
  ASSERT_TRUE(setValue(*instance, "mix", numbers({0.5})).ok());
  ASSERT_TRUE(setKey(*instance, "gain", 3, numbers({2})).ok());
  EXPECT_EQ(host->actions().size(), before);
  EXPECT_TRUE(host->messages().empty());
}

struct RefusedCase {
  const char* name;
  // A function, so that one table can go through setValue, setKey, userEdit and pressButton alike.
  std::function<Outcome(Instance&)> change;
  Failure expected;
};

TEST_F(InstanceChanged, BadNamesAndValuesAreRefusedBeforeThePluginHearsOfThem) {
  // The bad values sit just outside what is accepted: mode takes 2 in the reset test but not 3,
  // and tint needs three numbers, not two.
  const RefusedCase cases[] = {
      {"unknown parameter", [](Instance& i) { return setValue(i, "noSuch", numbers({1})); }, Failure::Usage},
      {"press a value parameter", [](Instance& i) { return pressButton(i, "mix"); }, Failure::Usage},
      {"boolean 2", [](Instance& i) { return userEdit(i, "enabled", numbers({2})); }, Failure::Usage},
      {"choice past its options", [](Instance& i) { return userEdit(i, "mode", numbers({3})); },
       Failure::Usage},
      {"integer with a fraction", [](Instance& i) { return setValue(i, "seed", numbers({1.5})); },
       Failure::Usage},
      {"colour with two values",
       [](Instance& i) {
         return setValue(i, "tint", numbers({1, 1}));
       },
       Failure::Usage},
      {"not a number", [](Instance& i) { return setKey(i, "mix", 0, numbers({std::nan("")})); },
       Failure::Usage},
      {"value of a button", [](Instance& i) { return setValue(i, "toggle", numbers({1})); }, Failure::Usage},
  };
  const std::size_t before = host->actions().size();
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.change(*instance).failure, c.expected);
  }
  // Checked once after the loop, so a single action sent by one of the refused changes is enough
  // to fail.
  EXPECT_EQ(host->actions().size(), before);
}

}  // namespace
}  // namespace ofxhost
