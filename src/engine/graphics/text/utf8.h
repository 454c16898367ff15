// UTF-8 decoding that never fails: every ill-formed byte sequence becomes
// U+FFFD, one per maximal ill-formed subpart (the usual recommended
// practice), and nothing is read past the end of the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

// Decodes the code point that starts at byte `pos` and moves `pos` past it
// (always by at least one byte while pos < size). Returns U+FFFD for an
// ill-formed sequence: a stray continuation byte, a truncated sequence, an
// overlong form, a surrogate or a value above U+10FFFF. At or past the end it
// returns U+FFFD and leaves `pos` unchanged.
char32_t NextCodePoint(std::string_view text, size_t& pos);

// The whole text as code points.
std::u32string DecodeUtf8(std::string_view text);

// Appends `cp` encoded as UTF-8; surrogates and values above U+10FFFF are
// written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);

// True when the text decodes without any replacement.
bool IsValidUtf8(std::string_view text);

}  // namespace engine
