#pragma once
// The program's number forms: every text that holds a number is read and
// written through these, always with '.' as the separator whatever the locale.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Reads the longest leading number of a text: sign, digits, one point and
// an exponent, with blanks anywhere in it passed over ("1 5" is 15). An
// empty or non-numeric text is 0.
double LeadingNumber(std::string_view text);

// True when `text` is empty (0) or a plain decimal number and nothing else,
// blanks around it allowed; "inf", "nan" and numbers beyond a double (too
// large, or nearer 0 than any) are no numbers here.
bool ReadsAsNumber(std::string_view text, double& value);

// A typed text as the program stores it, its decimals after a point: a comma
// becomes a point where the desktop writes decimals with one.
std::string WithDecimalPoint(std::string typed, bool decimalComma);

// The number a user typed into a box, when the text is that one number and
// nothing else, blanks around it allowed: a sign, digits with at most one
// decimal mark, an exponent ("4.030", "-.5", "+7", "1e3"). A point is always
// the decimal mark; where the desktop writes decimals with a comma
// (`decimalComma`) a comma is one too, else a comma is no part of a number.
// A number nearer 0 than any double ("1e-400", "-1E-4000") is 0, the value
// it has as near as a number is held. Nothing for a number too large to
// hold ("1e400", see TooLargeNumber) and for any other text ("9,5" on a
// desktop with a point, "4..0", "10.5abc", "1 5", "inf", an empty text), so
// that what the user typed is never silently read as its leading number,
// as the files are.
std::optional<double> TypedNumber(std::string_view text, bool decimalComma);

// True when `text` is one number as TypedNumber takes it, but larger in size
// than any double ("1e400", "-1e400"): a number beyond every limit, not a
// text that is no number.
bool TooLargeNumber(std::string_view text, bool decimalComma);

// True when `text`, blanks around it allowed, is a number word that names
// no value: "nan" or "inf"/"infinity" in any case, signed or not, as a
// damaged or hand-edited file may hold and this program never writes. Such a
// text reads as 0 by its leading number, so a reader that copies texts into
// the specs refuses it instead.
bool IsNumberWord(std::string_view text);

// " 3", "-1", " .5": a blank before values of 0 and above, no zero before the
// point, no trailing zeros, at most `digits` significant digits (15 for double
// values, 7 for single-precision ones). Very large or small values use E form;
// one too near 0 for a double to hold all its digits ("1e-310") is written
// with the digits it holds ("1E-310"), never with the noise of its last bits.
std::string SignedText(double value, int digits = 15);
// The same without the leading blank: "3", "-1", ".5".
std::string PlainText(double value, int digits = 15);

// A format mask such as "####.##", "###.0", "##.0#", "#####0", "  ###":
// '#' writes a digit only where the value needs it, '0' always writes one, a
// point in the mask is always written; other characters before or after the
// digit positions are written as they stand. Halves round away from zero.
std::string FormatMask(double value, std::string_view mask);

// The result-cell mask: "#####0" with `decimals` zeros after a point
// ("#####0", "#####0.0", ...), except four decimals, "#####.0000".
std::string FormatWithDecimals(double value, int decimals);

// Whole-number conversions with halves rounded to the even neighbour.
// They return 0 on success and error 6 (overflow) when the value does not fit;
// `out` is left as it was then.
int ToInt16(double value, int16_t& out);
int ToInt32(double value, int32_t& out);
double RoundHalfEven(double value);

// Date and time masks: "ddd mmm d yy  h:mm am/pm", "h:mm:ss am/pm",
// "mm-dd-yyyy" and the like. An "m" run right after an hour field (or before
// a seconds field) means minutes; "am/pm" and "AM/PM" give a 12-hour clock.
std::string FormatDateTime(const std::tm& when, std::string_view mask);

}  // namespace vm
