/*
 * Checks the text form of integer lists in both directions: a type byte and four little-endian
 * bytes per element, written as Base64. The codec is tested alone first, then through PlayerPrefs,
 * where the same text is an ordinary string value.
 */
#include "platform/prefs/int_array_codec.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/prefs/player_prefs.h"

namespace {

using engine::DecodeIntArray;
using engine::EncodeIntArray;
using engine::PlayerPrefs;

TEST(IntArrayCodec, EncodesTheTypeByteAndLittleEndianElements) {
  struct Case {
    std::vector<int> values;
    const char* text;
  };
  // Two elements make 1 + 2 * 4 = 9 bytes, which fill 12 characters with no padding; an empty list
  // is still its type byte.
  const Case cases[] = {
      {{0}, "AQAAAAA="},
      {{}, "AQ=="},
      {{1, 2}, "AQEAAAACAAAA"},
      {{-1}, "Af////8="},
      {{INT_MIN, INT_MAX}, "AQAAAID///9/"},
      {{0x04030201}, "AQECAwQ="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EncodeIntArray(c.values), c.text);
    EXPECT_EQ(DecodeIntArray(c.text), c.values);
  }
}

TEST(IntArrayCodec, RejectsTextThatIsNotAnIntegerList) {
  const char* cases[] = {
      "",          // no type byte
      "AgAAAAA=",  // type code 2
      "AQAAAA==",  // 1 + 3 bytes
      "AQAAAAA",   // missing padding
      "AQ=AAAAA",  // padding in the middle
      "AQAA*AA=",  // not Base64
  };
  for (const char* text : cases) EXPECT_FALSE(DecodeIntArray(text).has_value()) << text;
}

TEST(IntArrayCodec, PrefsReadAbsentAsTheDefaultAndMalformedAsEmpty) {
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(PlayerPrefs::GetIntArray("PurchasedSkins", {0}), std::vector<int>{0});
  PlayerPrefs::SetIntArray("PurchasedSkins", std::vector<int>{0, 3, 5});
  EXPECT_EQ(PlayerPrefs::GetString("PurchasedSkins"), "AQAAAAADAAAABQAAAA==");
  EXPECT_EQ(PlayerPrefs::GetIntArray("PurchasedSkins", {0}), (std::vector<int>{0, 3, 5}));
  // Present but undecodable: this gives an empty list, not the default {0} that an absent key
  // gives.
  PlayerPrefs::SetString("PurchasedSkins", "AgAAAAA=");
  EXPECT_TRUE(PlayerPrefs::GetIntArray("PurchasedSkins", {0}).empty());
  PlayerPrefs::DeleteAll();
}

}  // namespace
