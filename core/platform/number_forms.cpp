#include "platform/number_forms.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vm {
namespace {

// A decimal value: digits d1 d2 d3 ... meaning 0.d1d2d3 x 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; empty means zero
  int exponent = 0;
};

Decimal ToDecimal(double value, int significant) {
  Decimal d;
  if (value == 0 || !std::isfinite(value)) return d;
  d.negative = value < 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
  if (std::fabs(value) < std::numeric_limits<double>::min()) {
    // Nearer 0 than a double holds with all its digits, a value carries
    // fewer than it is asked for: it is written with those it holds (1e-310
    // as 1E-310), not with the noise of its last bits, and reads back as the
    // same value.
    char held[64];
    const auto written =
        std::to_chars(held, held + sizeof held - 1, std::fabs(value), std::chars_format::scientific);
    *written.ptr = '\0';
    if (std::count_if(held, std::strchr(held, 'e'), [](char c) { return c != '.'; }) <= significant)
      std::memcpy(buf, held, sizeof held);
  }
  // buf: "D.DDDDe+XX"
  std::string mant;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (std::isdigit(static_cast<unsigned char>(*p))) mant += *p;
  int exp10 = std::atoi(p + 1);
  while (!mant.empty() && mant.back() == '0') mant.pop_back();
  d.digits = mant;
  d.exponent = exp10 + 1;
  if (d.digits.empty()) d = Decimal{};
  return d;
}

// Rounds to `decimals` places after the point, halves away from zero.
void RoundDecimal(Decimal& d, int decimals) {
  if (d.digits.empty()) return;
  int keep = d.exponent + decimals;  // digits that stay
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d = Decimal{};
    return;
  }
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.exponent += 1;
    } else {
      d.digits[i] += 1;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d = Decimal{};
}

char DigitAt(const Decimal& d, int powerOfTen) {
  // digit of 10^powerOfTen
  int index = d.exponent - 1 - powerOfTen;
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[index];
}

}  // namespace

double LeadingNumber(std::string_view text) {
  // Blanks anywhere in the number are passed over: "1 5" is 15, and a
  // word after the number still ends it ("108 Advance" is 108).
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\t') compact += c;
  const std::string_view n = compact;
  std::size_t i = 0;
  if (i < n.size() && (n[i] == '+' || n[i] == '-')) ++i;
  std::size_t digitsStart = i;
  while (i < n.size() && std::isdigit(static_cast<unsigned char>(n[i]))) ++i;
  bool anyDigit = i > digitsStart;
  if (i < n.size() && n[i] == '.') {
    ++i;
    std::size_t fracStart = i;
    while (i < n.size() && std::isdigit(static_cast<unsigned char>(n[i]))) ++i;
    anyDigit = anyDigit || i > fracStart;
  }
  if (!anyDigit) return 0;
  std::size_t end = i;
  if (i < n.size() && (n[i] == 'e' || n[i] == 'E' || n[i] == 'd' || n[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < n.size() && (n[j] == '+' || n[j] == '-')) ++j;
    std::size_t expStart = j;
    while (j < n.size() && std::isdigit(static_cast<unsigned char>(n[j]))) ++j;
    if (j > expStart) end = j;
  }
  std::string number(n.substr(0, end));
  for (char& c : number)
    if (c == 'd' || c == 'D') c = 'e';
  // Read with a point whatever the C library's numeric locale, which a
  // desktop with a decimal comma may have set.
  const char* first = number.c_str();
  if (*first == '+') ++first;
  double value = 0;
  const auto [stop, ec] = std::from_chars(first, number.c_str() + number.size(), value);
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

std::string PlainText(double value, int digits) {
  Decimal d = ToDecimal(value, digits);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  int n = static_cast<int>(d.digits.size());
  bool fixed = d.exponent > -4 && d.exponent <= digits;
  if (fixed) {
    if (d.exponent <= 0) {
      out += '.';
      out.append(-d.exponent, '0');
      out += d.digits;
    } else if (d.exponent >= n) {
      out += d.digits;
      out.append(d.exponent - n, '0');
    } else {
      out += d.digits.substr(0, d.exponent);
      out += '.';
      out += d.digits.substr(d.exponent);
    }
    return out;
  }
  out += d.digits[0];
  if (n > 1) out += "." + d.digits.substr(1);
  int e = d.exponent - 1;
  char buf[16];
  std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
  return out + buf;
}

std::string SignedText(double value, int digits) {
  std::string plain = PlainText(value, digits);
  return plain[0] == '-' ? plain : " " + plain;
}

std::string FormatMask(double value, std::string_view mask) {
  // Split the mask into prefix literals, integer placeholders, point,
  // fraction placeholders and suffix literals.
  std::size_t first = mask.find_first_of("#0.");
  if (first == std::string_view::npos) return std::string(mask);
  std::size_t last = mask.find_last_of("#0.");
  std::string_view prefix = mask.substr(0, first);
  std::string_view body = mask.substr(first, last - first + 1);
  std::string_view suffix = mask.substr(last + 1);
  std::size_t point = body.find('.');
  std::string_view intPart = body.substr(0, point);
  std::string_view fracPart = point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);

  int decimals = 0, forcedDecimals = 0;
  for (std::size_t i = 0; i < fracPart.size(); ++i) {
    if (fracPart[i] == '#' || fracPart[i] == '0') ++decimals;
    if (fracPart[i] == '0') forcedDecimals = decimals;
  }
  int forcedInt = 0;
  std::size_t zeroPos = intPart.find('0');
  if (zeroPos != std::string_view::npos)
    for (std::size_t i = zeroPos; i < intPart.size(); ++i)
      if (intPart[i] == '#' || intPart[i] == '0') ++forcedInt;

  Decimal d = ToDecimal(value, 15);
  RoundDecimal(d, decimals);

  std::string out(prefix);
  if (d.negative && !d.digits.empty()) out += '-';
  int intDigits = std::max(d.exponent, 0);
  intDigits = std::max(intDigits, forcedInt);
  for (int p = intDigits - 1; p >= 0; --p) out += DigitAt(d, p);
  if (point != std::string_view::npos) {
    out += '.';
    int written = decimals;
    // Optional fraction digits that are zero at the end are not written.
    while (written > forcedDecimals && DigitAt(d, -written) == '0') --written;
    for (int k = 1; k <= written; ++k) out += DigitAt(d, -k);
  }
  out += suffix;
  return out;
}

std::string FormatWithDecimals(double value, int decimals) {
  // Four decimals drop the zero before the point so the cell stays narrow.
  std::string mask = decimals == 4 ? "#####" : "#####0";
  if (decimals > 0) mask += "." + std::string(decimals, '0');
  return FormatMask(value, mask);
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

int ToInt16(double value, int16_t& out) {
  if (!std::isfinite(value)) return 6;
  double r = RoundHalfEven(value);
  if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) return 6;
  out = static_cast<int16_t>(r);
  return 0;
}

int ToInt32(double value, int32_t& out) {
  if (!std::isfinite(value)) return 6;
  double r = RoundHalfEven(value);
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return 6;
  out = static_cast<int32_t>(r);
  return 0;
}

std::string FormatDateTime(const std::tm& when, std::string_view mask) {
  static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
  static const char* const kMonths[] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  auto startsWithNoCase = [&](std::size_t at, std::string_view word) {
    if (at + word.size() > mask.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
      if (lower(mask[at + k]) != word[k]) return false;
    return true;
  };
  bool twelveHour = false;
  for (std::size_t i = 0; i < mask.size(); ++i)
    if (startsWithNoCase(i, "am/pm") || startsWithNoCase(i, "a/p")) twelveHour = true;

  auto two = [](int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return std::string(b);
  };
  std::string out;
  bool afterHour = false;
  std::size_t i = 0;
  while (i < mask.size()) {
    char c = lower(mask[i]);
    std::size_t run = 1;
    while (i + run < mask.size() && lower(mask[i + run]) == c) ++run;
    if (startsWithNoCase(i, "am/pm")) {
      bool pm = when.tm_hour >= 12;
      bool upper = std::isupper(static_cast<unsigned char>(mask[i]));
      out += upper ? (pm ? "PM" : "AM") : (pm ? "pm" : "am");
      i += 5;
      continue;
    }
    if (startsWithNoCase(i, "a/p")) {
      bool pm = when.tm_hour >= 12;
      bool upper = std::isupper(static_cast<unsigned char>(mask[i]));
      out += upper ? (pm ? "P" : "A") : (pm ? "p" : "a");
      i += 3;
      continue;
    }
    switch (c) {
      case 'd':
        if (run == 1) out += std::to_string(when.tm_mday);
        else if (run == 2) out += two(when.tm_mday);
        else if (run == 3) out += std::string(kDays[when.tm_wday % 7]).substr(0, 3);
        else out += kDays[when.tm_wday % 7];
        afterHour = false;
        break;
      case 'm': {
        // Minutes when right after an hour or right before seconds.
        std::size_t next = i + run;
        while (next < mask.size() && !std::isalpha(static_cast<unsigned char>(mask[next]))) ++next;
        bool beforeSeconds = next < mask.size() && lower(mask[next]) == 's';
        if ((afterHour || beforeSeconds) && run <= 2) {
          out += run == 1 ? std::to_string(when.tm_min) : two(when.tm_min);
        } else if (run == 1) {
          out += std::to_string(when.tm_mon + 1);
        } else if (run == 2) {
          out += two(when.tm_mon + 1);
        } else if (run == 3) {
          out += std::string(kMonths[when.tm_mon % 12]).substr(0, 3);
        } else {
          out += kMonths[when.tm_mon % 12];
        }
        afterHour = false;
        break;
      }
      case 'n':
        out += run == 1 ? std::to_string(when.tm_min) : two(when.tm_min);
        afterHour = false;
        break;
      case 'y':
        if (run >= 4) out += std::to_string(when.tm_year + 1900);
        else out += two((when.tm_year + 1900) % 100);
        afterHour = false;
        break;
      case 'h': {
        int hour = when.tm_hour;
        if (twelveHour) {
          hour %= 12;
          if (hour == 0) hour = 12;
        }
        out += run == 1 ? std::to_string(hour) : two(hour);
        afterHour = true;
        break;
      }
      case 's':
        out += run == 1 ? std::to_string(when.tm_sec) : two(when.tm_sec);
        afterHour = false;
        break;
      default:
        out.append(mask.substr(i, run));
        break;
    }
    i += run;
  }
  return out;
}

namespace {

// What a text reads as when it must be one plain decimal number.
enum class PlainRead { kNone, kValue, kTooSmall, kTooLarge };

// For a plain decimal number beyond a double's range: true when it lies
// nearer 0 than any double ("1e-400"), false when it is larger than any
// ("1e400"). The power of ten of its first significant digit tells.
bool NearerZeroThanAnyDouble(std::string_view number) {
  std::size_t i = number.empty() || (number[0] != '-' && number[0] != '+') ? 0 : 1;
  long long wholeDigits = 0;
  long long firstSignificant = -1;  // its place among all the digits
  long long place = 0;
  bool afterPoint = false;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    if (c != '0' && firstSignificant < 0) firstSignificant = place;
    if (!afterPoint) ++wholeDigits;
    ++place;
  }
  if (firstSignificant < 0) return true;
  long long exponent = 0;
  if (i < number.size()) {
    ++i;  // the 'e' or 'E'
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    // Held well short of overflowing: a double ends near 10 to the 308.
    for (; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i)
      exponent = std::min<long long>(exponent * 10 + (number[i] - '0'), 1'000'000'000);
    if (negative) exponent = -exponent;
  }
  return wholeDigits - firstSignificant - 1 + exponent < 0;
}

PlainRead ReadPlainNumber(std::string_view text, double& value) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    value = 0;
    return PlainRead::kValue;
  }
  std::size_t last = text.find_last_not_of(" \t");
  text = text.substr(first, last - first + 1);
  const bool plus = text.front() == '+';
  if (plus) text.remove_prefix(1);
  // Only plain decimal numbers after one sign at most: "inf", "nan" and
  // "+-5" are no numbers here.
  const std::string_view unsigned_ = !plus && text.starts_with('-') ? text.substr(1) : text;
  if (unsigned_.empty() || !(std::isdigit(static_cast<unsigned char>(unsigned_.front())) ||
                             unsigned_.front() == '.'))
    return PlainRead::kNone;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) return PlainRead::kNone;
  if (ec == std::errc()) return PlainRead::kValue;
  if (ec != std::errc::result_out_of_range) return PlainRead::kNone;
  return NearerZeroThanAnyDouble(text) ? PlainRead::kTooSmall : PlainRead::kTooLarge;
}

}  // namespace

bool ReadsAsNumber(std::string_view text, double& value) {
  return ReadPlainNumber(text, value) == PlainRead::kValue;
}

std::string WithDecimalPoint(std::string typed, bool decimalComma) {
  if (decimalComma) std::replace(typed.begin(), typed.end(), ',', '.');
  return typed;
}

std::optional<double> TypedNumber(std::string_view text, bool decimalComma) {
  const std::string number = WithDecimalPoint(std::string(text), decimalComma);
  // A blank text reads as 0 in a file, but is no typed number.
  if (number.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
  double value = 0;
  switch (ReadPlainNumber(number, value)) {
    case PlainRead::kValue:
      return value;
    case PlainRead::kTooSmall:
      // Nearer 0 than any double: 0 is the number typed, as near as it is held.
      return 0.0;
    default:
      return std::nullopt;
  }
}

bool TooLargeNumber(std::string_view text, bool decimalComma) {
  double value = 0;
  return ReadPlainNumber(WithDecimalPoint(std::string(text), decimalComma), value) ==
         PlainRead::kTooLarge;
}

bool IsNumberWord(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const std::size_t last = text.find_last_not_of(" \t");
  text = text.substr(first, last - first + 1);
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
  std::string word(text);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "nan(...)" carries a payload after the word.
  if (word.starts_with("nan(") && word.ends_with(")")) return true;
  return word == "nan" || word == "inf" || word == "infinity";
}

}  // namespace vm
