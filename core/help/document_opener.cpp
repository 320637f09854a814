/*
 * Accepts an address by its first six characters alone; shorter text fails.
 */
#include "help/document_opener.h"

#include "platform/text_case.h"

namespace vm {

bool IsSecureWebAddress(const std::string& address) {
  return UpperCase(address.substr(0, 6)) == "HTTPS:";
}

}  // namespace vm
