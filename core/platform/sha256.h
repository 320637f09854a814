#pragma once
// The SHA-256 digest of a file's bytes, written as 64 lower-case
// hexadecimal digits: how the program knows a file still holds exactly the
// bytes it wrote there (platform/written_record.h), without keeping the
// bytes themselves.
#include <string>
#include <string_view>

namespace vm {

std::string Sha256Hex(std::string_view bytes);

}  // namespace vm
