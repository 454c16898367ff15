/*
 * Turns a record's text into its stored form and back. Encode puts the marker in front, XORs the
 * bytes with the key and writes Base64; Decode undoes this through SafeDecrypt and then uses the
 * marker to tell a real record from other text. XOR is its own inverse, so one function serves
 * both directions if the key is the same. The functions share constant tables and keep no state.
 */
#include "game/foundation/record_cipher.h"

#include <array>
#include <cstdint>

#include "engine/graphics/text/utf8.h"

namespace RecordCipher {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  // -1 marks a byte outside the alphabet, which is why the entries are signed.
  table.fill(-1);
  for (size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kDecode = MakeDecodeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes that are not UTF-8 become U+FFFD, one per ill-formed subpart.
std::string SanitiseUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t pos = 0; pos < bytes.size();) engine::AppendUtf8(out, engine::NextCodePoint(bytes, pos));
  return out;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Four digits for each started group of three bytes: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    // Missing bytes count as 0. Without the cast a negative char would set the bits of its
    // neighbours.
    for (size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0);
    // n bytes fill n + 1 digits and "=" fills the rest. The single byte "A" (0x41) makes the group
    // 0x410000, whose first two digits are 16 and 16, giving "QQ==".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text)
    if (!IsSpace(c)) digits += c;
  if (digits.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  while (padding < 2 && padding < digits.size() && digits[digits.size() - 1 - padding] == '=') ++padding;
  std::string out;
  out.reserve(digits.size() / 4 * 3);
  uint32_t group = 0;
  const size_t end = digits.size() - padding;
  for (size_t i = 0; i < end; ++i) {
    const int8_t value = kDecode[static_cast<uint8_t>(digits[i])];
    if (value < 0) return std::nullopt;  // also a third "=" or one in the middle
    group = (group << 6) | static_cast<uint32_t>(value);
    if (i % 4 == 3) {
      out += static_cast<char>(group >> 16);
      out += static_cast<char>(group >> 8);
      out += static_cast<char>(group);
      group = 0;
    }
  }
  // Two digits hold 12 bits, the lower 4 of them filler: "QQ==" leaves 16 * 64 + 16 = 1040, and
  // 1040 >> 4 is 65, "A" again.
  if (padding == 2) out += static_cast<char>(group >> 4);
  if (padding == 1) {
    // Three digits hold 18 bits: two bytes and 2 bits of filler.
    out += static_cast<char>(group >> 10);
    out += static_cast<char>(group >> 2);
  }
  return out;
}

std::string Xor(std::string_view bytes, std::string_view key) {
  std::string out(bytes);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
  return out;
}

std::string Encode(std::string_view text, std::string_view key) {
  std::string plain(kMarker);
  plain += text;
  return Base64Encode(Xor(plain, key));
}

std::string SafeDecrypt(std::string_view stored, std::string_view key) {
  std::optional<std::string> bytes = Base64Decode(stored);
  return bytes ? SanitiseUtf8(Xor(*bytes, key)) : std::string(stored);
}

// The marker check also turns away a plain value that happens to be Base64: "1234" decodes to
// three bytes, too few to yield the five-character marker.
std::optional<std::string> Decode(std::string_view stored, std::string_view key) {
  std::string text = SafeDecrypt(stored, key);
  if (!text.starts_with(kMarker)) return std::nullopt;
  text.erase(0, kMarker.size());
  if (!engine::IsValidUtf8(text)) return std::nullopt;
  return text;
}

}  // namespace RecordCipher
