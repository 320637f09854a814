/*
 * Maps an error number to the fixed text for it, with one switch over string literals, so the
 * returned view stays valid for the whole run. A number without its own case gets the general
 * text.
 */
#include "sim/models/model_math.h"

namespace vm {

std::string_view ErrorDescription(int code) {
  switch (code) {
    case kErrInvalidArgument:
      return "Invalid procedure call or argument";
    case kErrOverflow:
      return "Overflow";
    case kErrSubscriptOutOfRange:
      return "Subscript out of range";
    case kErrDivisionByZero:
      return "Division by zero";
    case 52:
      return "Bad file name or number";
    case 53:
      return "File not found";
    case 55:
      return "File already open";
    case 62:
      return "Input past end of file";
    case 64:
      return "Bad file name";
    case 76:
      return "Path not found";
    default:
      return "Application-defined or object-defined error";
  }
}

}  // namespace vm
