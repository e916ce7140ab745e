// Tests of the enumeration and OFX string mappings, including what unknown strings do.
#include "ofxsEnumStrings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Checks the conversions between OFX strings and enumerators from tables: each test lists inputs
// with the results they must give, loops over the rows and compares. Strings outside a table's
// known set end in one of three ways, depending on the mapping: contexts, premultiplication and
// change reasons throw, depths and components become a custom value, and fields give an empty
// optional. The tests share no fixture or state, so a row can be added to one table without
// touching the others.
TEST(EnumStrings, ContextsRoundTripAndUnknownThrows) {
  const struct {
    OFX::ContextEnum context;
    const char* text;
  } cases[] = {
      {OFX::eContextGenerator, "OfxImageEffectContextGenerator"},
      {OFX::eContextFilter, "OfxImageEffectContextFilter"},
      {OFX::eContextTransition, "OfxImageEffectContextTransition"},
      {OFX::eContextPaint, "OfxImageEffectContextPaint"},
      {OFX::eContextGeneral, "OfxImageEffectContextGeneral"},
      {OFX::eContextRetimer, "OfxImageEffectContextRetimer"},
  };
  for (const auto& c : cases) {
    // Adds the row's string to the report of a failure in this iteration; the line number alone
    // would be the same for every row.
    SCOPED_TRACE(c.text);
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two char pointers would compare
    // addresses.
    EXPECT_STREQ(OFX::mapContextEnumToString(c.context), c.text);
    EXPECT_EQ(OFX::mapToContextEnum(c.text), c.context);
  }
  // Differs from the filter context only in its last two letters, so a match on a prefix would
  // wrongly accept it.
  EXPECT_THROW(OFX::mapToContextEnum("OfxImageEffectContextFiltre"), std::invalid_argument);
  EXPECT_THROW(OFX::mapToContextEnum(""), std::invalid_argument);
}

// An unlisted depth or component string does not throw here: "OfxBitDepthDouble" and
// "OfxImageComponentYUVA" both come back as the custom enumerator, which is distinct from none.
TEST(EnumStrings, DepthsAndComponentsFallBackToCustom) {
  const struct {
    const char* text;
    OFX::BitDepthEnum expected;
  } depths[] = {
      {"OfxBitDepthNone", OFX::eBitDepthNone},    {"OfxBitDepthByte", OFX::eBitDepthUByte},
      {"OfxBitDepthShort", OFX::eBitDepthUShort}, {"OfxBitDepthHalf", OFX::eBitDepthHalf},
      {"OfxBitDepthFloat", OFX::eBitDepthFloat},  {"OfxBitDepthDouble", OFX::eBitDepthCustom},
  };
  for (const auto& c : depths) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OFX::mapStrToBitDepthEnum(c.text), c.expected);
  }
  const struct {
    const char* text;
    OFX::PixelComponentEnum expected;
    // Zero is the count for none and for custom alike, so a zero count cannot tell an absent image
    // from an unknown layout.
    int channels;
  } components[] = {
      {"OfxImageComponentNone", OFX::ePixelComponentNone, 0},
      {"OfxImageComponentRGBA", OFX::ePixelComponentRGBA, 4},
      {"OfxImageComponentRGB", OFX::ePixelComponentRGB, 3},
      {"OfxImageComponentAlpha", OFX::ePixelComponentAlpha, 1},
      {"OfxImageComponentYUVA", OFX::ePixelComponentCustom, 0},
  };
  for (const auto& c : components) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OFX::mapStrToPixelComponentEnum(c.text), c.expected);
    // Counts from the expected enumerator, not from the mapped one, so a wrong mapping does not
    // also show up as a wrong count.
    EXPECT_EQ(OFX::pixelComponentCount(c.expected), c.channels);
  }
}

// Reading a field gives an optional. Single and doubled are refused on reading, and so is
// "OfxImageFieldNone", because the value of none is spelled "OfxFieldNone".
TEST(EnumStrings, OnlyFourFieldValuesAreReadBack) {
  const struct {
    const char* text;
    bool readable;
    // Ignored where readable is false; eFieldNone only fills the column there.
    OFX::FieldEnum expected;
  } cases[] = {
      {"OfxFieldNone", true, OFX::eFieldNone},       {"OfxFieldBoth", true, OFX::eFieldBoth},
      {"OfxFieldLower", true, OFX::eFieldLower},     {"OfxFieldUpper", true, OFX::eFieldUpper},
      {"OfxFieldSingle", false, OFX::eFieldNone},    {"OfxFieldDoubled", false, OFX::eFieldNone},
      {"OfxImageFieldNone", false, OFX::eFieldNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto field = OFX::mapStrToFieldEnum(c.text);
    // ASSERT leaves the test on a mismatch, because the dereference below is undefined on an empty
    // optional.
    ASSERT_EQ(field.has_value(), c.readable);
    if (c.readable) {
      EXPECT_EQ(*field, c.expected);
    }
  }
  // The mapping is one-sided: doubled can be written as a string although the loop above shows it
  // is not read back.
  EXPECT_STREQ(OFX::mapFieldEnumToString(OFX::eFieldDoubled), "OfxFieldDoubled");
}

TEST(EnumStrings, PremultiplicationAndReasonsRejectUnknownStrings) {
  EXPECT_EQ(OFX::mapStrToPreMultiplicationEnum("OfxImageOpaque"), OFX::eImageOpaque);
  EXPECT_EQ(OFX::mapStrToPreMultiplicationEnum("OfxImageAlphaPremultiplied"), OFX::eImagePreMultiplied);
  EXPECT_EQ(OFX::mapStrToPreMultiplicationEnum("OfxImageAlphaUnPremultiplied"), OFX::eImageUnPreMultiplied);
  // The C macro names are not the values.
  EXPECT_THROW(OFX::mapStrToPreMultiplicationEnum("OfxImagePreMultiplied"), std::invalid_argument);

  EXPECT_EQ(OFX::mapToInstanceChangedReason("OfxChangeUserEdited"), OFX::eChangeUserEdit);
  EXPECT_EQ(OFX::mapToInstanceChangedReason("OfxChangePluginEdited"), OFX::eChangePluginEdit);
  EXPECT_EQ(OFX::mapToInstanceChangedReason("OfxChangeTime"), OFX::eChangeTime);
  // Close to the enumerator's name but not the string itself, which ends in "Edited".
  EXPECT_THROW(OFX::mapToInstanceChangedReason("OfxChangeUserEdit"), std::invalid_argument);
}

TEST(EnumStrings, DescriptorValuesUseTheStandardStrings) {
  const struct {
    const char* name;
    // Holds the pointer returned while the table is being built, so the mapping functions must
    // return strings that outlive the call. The calls also run before the first trace is set.
    const char* got;
    const char* expected;
  } cases[] = {
      {"instance safe", OFX::mapRenderSafetyEnumToString(OFX::eRenderInstanceSafe),
       "OfxImageEffectRenderInstanceSafe"},
      {"fully safe", OFX::mapRenderSafetyEnumToString(OFX::eRenderFullySafe),
       "OfxImageEffectRenderFullySafe"},
      {"extract doubled", OFX::mapFieldExtractionEnumToString(OFX::eFieldExtractDoubled), "OfxFieldDoubled"},
      {"page type", OFX::mapParamTypeEnumToString(OFX::ePageParam), "OfxParamTypePage"},
      {"int type", OFX::mapParamTypeEnumToString(OFX::eIntParam), "OfxParamTypeInteger"},
      {"push button type", OFX::mapParamTypeEnumToString(OFX::ePushButtonParam), "OfxParamTypePushButton"},
      {"dummy has no type", OFX::mapParamTypeEnumToString(OFX::eDummyParam), ""},
      {"log message", OFX::mapMessageTypeEnumToString(OFX::Message::eMessageLog), "OfxMessageLog"},
      {"question", OFX::mapMessageTypeEnumToString(OFX::Message::eMessageQuestion), "OfxMessageQuestion"},
      {"invalidate all", OFX::mapCacheInvalidationEnumToString(OFX::eCacheInvalidateValueAll),
       "OfxParamInvalidateAll"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.got, c.expected);
  }
  EXPECT_EQ(OFX::mapStrToParamTypeEnum("OfxParamTypeRGB"), OFX::eRGBParam);
  // An unknown parameter type reads as the dummy type instead of throwing, unlike contexts and
  // change reasons.
  EXPECT_EQ(OFX::mapStrToParamTypeEnum("OfxParamTypeParameter"), OFX::eDummyParam);
}

}  // namespace
