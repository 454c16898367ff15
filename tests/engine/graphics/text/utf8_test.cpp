#include "engine/graphics/text/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Malformed {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

// One U+FFFD for each maximal ill-formed subpart; good characters around
// it survive.
TEST(Utf8, IllFormedBytesBecomeReplacementCharactersAndNeverReadPastTheEnd) {
  const Malformed cases[] = {
      {"lone continuation", "a\x80z", U"a\uFFFDz"},
      {"two continuations", "\xBF\x80", U"\uFFFD\uFFFD"},
      {"truncated at end", "a\xE4\xB8", U"a\uFFFD"},
      {"truncated before ASCII", "\xF0\x9F\x98z", U"\uFFFDz"},
      {"overlong two-byte", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead", "\xFF\xFEok", U"\uFFFD\uFFFDok"},
      {"lead at the very end", "\xC3", U"\uFFFD"},
      {"good neighbours", "\xC3\xA9\x80\xE4\xB8\xAD", U"\u00E9\uFFFD\u4E2D"},
  };
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy of exactly the bytes, so a read past the end shows under a sanitiser.
    const std::string exact(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(DecodeUtf8(exact), c.expected);
    EXPECT_FALSE(IsValidUtf8(exact));
  }
}

TEST(Utf8, EveryScalarValueSurvivesARoundTrip) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string encoded;
    AppendUtf8(encoded, cp);
    size_t pos = 0;
    ASSERT_EQ(NextCodePoint(encoded, pos), cp);
    ASSERT_EQ(pos, encoded.size());
  }
  EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));  // a real U+FFFD is no error
  EXPECT_EQ(EncodeUtf8(U"\xD800"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
