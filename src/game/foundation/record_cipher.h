// The form in which every saved record is stored: the marker "Quon_" and the
// value's text, as UTF-8, each byte XORed with the record key's byte at the
// same position modulo the key's length, written as standard Base64
// (A-Z a-z 0-9 + /, padded with "="). Plain functions over plain data.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace RecordCipher {

inline constexpr std::string_view kMarker = "Quon_";

std::string Base64Encode(std::string_view bytes);
// The bytes, or empty when `text` is not standard Base64: a character outside
// the alphabet, a length (white space skipped) that is no multiple of 4, or
// "=" anywhere but in the last two places.
std::optional<std::string> Base64Decode(std::string_view text);

// Each byte XORed with key[i mod key.size()]; a key must not be empty.
std::string Xor(std::string_view bytes, std::string_view key);

// The stored form of a value's text.
std::string Encode(std::string_view text, std::string_view key);

// The stored text un-obscured, marker and all: Base64 decoded, XORed and
// read as UTF-8 (bytes that are no UTF-8 become U+FFFD). A stored text that
// is not Base64 comes back as it stands.
std::string SafeDecrypt(std::string_view stored, std::string_view key);

// The value's text behind the marker (possibly empty). A stored text that is
// not Base64 is taken as it stands, so a plain "Quon_12" reads as "12". Empty
// when the result does not begin with the marker or is not valid UTF-8 (bytes
// that are no UTF-8 become U+FFFD first).
std::optional<std::string> Decode(std::string_view stored, std::string_view key);

}  // namespace RecordCipher
