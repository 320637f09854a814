/*
 * Converts text between Windows-1252 and UTF-8 one character at a time, by way of Unicode code
 * points, and shortens text without splitting a character. Both directions share one table for
 * bytes 0x80 to 0x9F, so every byte turned into UTF-8 comes back as the same byte. Input that can
 * not be decoded yields '?' and does not stop the conversion.
 */
#include "platform/codepage.h"

#include <cstdint>

namespace vm {
namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five undefined bytes, which
// map to the C1 control of the same value.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t ByteToCodePoint(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) {
    char32_t cp = kHighControls[b - 0x80];
    // Byte 0x80 gives U+20AC, while the undefined 0x81 stays U+0081, which CodePointToByte turns
    // back into 0x81.
    return cp ? cp : b;
  }
  return b;
}

// The lead byte carries the top bits and each further byte the next six: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char CodePointToByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  // Only the controls of undefined bytes pass; U+0080 becomes '?', since byte 0x80 stands for
  // U+20AC.
  if (cp >= 0x80 && cp < 0xA0 && kHighControls[cp - 0x80] == 0) return static_cast<char>(cp);
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence must end inside the text. For a plain byte the added 1 makes the bound impossible
    // to reach, so a last "A" is still accepted.
    if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
      out += '?';
      // Only one byte is skipped, so the next is examined afresh: a text ending in E2 82 gives two
      // '?'.
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cont & 0x3F);
    }
    if (!ok) {
      out += '?';
      ++i;
      continue;
    }
    out += CodePointToByte(cp);
    i += extra + 1;
  }
  return out;
}

namespace {

// Whether `text` is wholly UTF-8: each lead byte followed by the
// continuation bytes it announces.
bool WhollyUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int more = 0;
    if (lead >= 0x80) {
      if ((lead & 0xE0) == 0xC0) {
        more = 1;
      } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
      } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
      } else {
        return false;
      }
    }
    // The inner loop moves `i` over the continuation bytes, leaving the outer step to reach the
    // next lead byte.
    for (; more > 0; --more)
      if (++i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

}  // namespace

std::string_view CutBetweenCharacters(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t cut = limit;
  // For C3 A9 and a limit of 1, text[1] is a continuation byte, so the cut moves back to 0.
  if (WhollyUtf8(text))
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

}  // namespace vm
