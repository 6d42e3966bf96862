/*
 * Converts text between Windows-1250 and UTF-8 and folds it to upper case, with one table for both
 * directions: a byte indexes it, a character is searched for in it. UTF-8 is decoded by
 * nextCharacter(), which moves at least one byte on whatever it meets, so loops over a text end
 * even on malformed input. Case folding is defined on bytes; the character form goes to the byte
 * and back.
 */
#include "util/cp1250.h"

#include <cstdint>

namespace meron {
namespace {

// Unicode code points of the bytes 0x80 to 0xFF; 0 marks an unassigned byte.
constexpr char16_t kHighHalf[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Three bytes are enough, as the table's entries and U+FFFD stay below 0x10000. Ł, U+0141, becomes
// 0xC5 0x81.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The result '?' stands for the question mark itself or for a character the page lacks. U+FFFD is
// one of these, which is how malformed input ends up as '?'.
char encodeOne(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  for (int i = 0; i < 128; ++i)
    if (kHighHalf[i] == c && c != 0) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string cp1250ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (unsigned char b : bytes) {
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      char16_t c = kHighHalf[b - 0x80];
      appendUtf8(out, c ? c : 0xFFFD);
    }
  }
  return out;
}

std::string utf8ToCp1250(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) out += encodeOne(nextCharacter(utf8, at));
  return out;
}

char32_t nextCharacter(std::string_view utf8, std::size_t& at) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto lead = static_cast<unsigned char>(utf8[at]);
  std::size_t length = 0;
  char32_t c = 0;
  // The least number that needs this length. 0xC0 0x80 decodes to 0, below 0x80, so it is refused;
  // the next call then refuses 0x80 by itself.
  char32_t smallest = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07u, smallest = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  // Checked before the loop, which would otherwise read past the end of a text cut off inside a
  // character.
  if (utf8.size() - at < length) {
    ++at;
    return kReplacement;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto continuation = static_cast<unsigned char>(utf8[at + k]);
    if ((continuation & 0xC0) != 0x80) {
      // Skips the lead byte alone: the byte that broke the sequence may itself start a character.
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (continuation & 0x3Fu);
  }
  // Overlong forms, surrogates and numbers beyond Unicode are no characters.
  if (c < smallest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++at;
    return kReplacement;
  }
  at += length;
  return c;
}

bool looksLikeUtf8(std::string_view bytes) {
  bool beyondAscii = false;
  for (std::size_t at = 0; at < bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    // U+FFFD written out is a character like any other; a malformed byte moves on by one.
    if (nextCharacter(bytes, at) == 0xFFFD && at == start + 1) return false;
    beyondAscii = true;
  }
  // Plain ASCII gives false, and so does an empty text.
  return beyondAscii;
}

char upperCp1250(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // 0xE0 to 0xFE mirror 0xC0 to 0xDE, except the division sign and the dot above.
  if (b >= 0xE0 && b != 0xF7 && b != 0xFF) return static_cast<char>(b - 0x20);
  // Below 0xE0 the distance varies: ś 0x9C to Ś 0x8C is 0x10, ą 0xB9 to Ą 0xA5 is 0x14.
  switch (b) {
    case 0x9A:
    case 0x9C:
    case 0x9D:
    case 0x9E:
    case 0x9F:  // š ś ť ž ź
      return static_cast<char>(b - 0x10);
    case 0xB3: return static_cast<char>(0xA3);  // ł
    case 0xB9: return static_cast<char>(0xA5);  // ą
    case 0xBA: return static_cast<char>(0xAA);  // ş
    case 0xBE: return static_cast<char>(0xBC);  // ľ
    case 0xBF: return static_cast<char>(0xAF);  // ż
    default: return byte;
  }
}

char32_t upperCp1250(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 0x20 : c;
  const char byte = encodeOne(c);
  // ASCII has returned already, so '?' can only mean that the character has no byte. Otherwise the
  // byte and its upper case are both 0x80 or more, which keeps the index within the table: ł is
  // 0xB3, goes to 0xA3 and gives U+0141.
  if (byte == '?') return c;
  return kHighHalf[static_cast<unsigned char>(upperCp1250(byte)) - 0x80];
}

}  // namespace meron
