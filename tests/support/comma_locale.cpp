#include "support/comma_locale.h"

#include <clocale>
#include <cstdlib>

namespace vm::testing {
namespace {

std::optional<std::string> Get(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

// Only the numbers: a comma for the decimal sign, a point between thousands.
constexpr const char* kSource =
    "LC_NUMERIC\n"
    "decimal_point \",\"\n"
    "thousands_sep \".\"\n"
    "grouping 3;3\n"
    "END LC_NUMERIC\n";

}  // namespace

CommaLocaleEnvironment::CommaLocaleEnvironment()
    : previousLocPath_(Get("LOCPATH")), previousLcAll_(Get("LC_ALL")) {
  const auto source = folder_.Write("comma.src", kSource);
  const std::string command = "localedef -c -i '" + source.string() + "' -f ANSI_X3.4-1968 '" +
                              (folder_.path() / kName).string() + "' >/dev/null 2>&1";
  // localedef answers 1 for the categories the source leaves out.
  const int status = std::system(command.c_str());
  available_ = status != -1 && std::filesystem::exists(folder_.path() / kName / "LC_NUMERIC");
  if (!available_) return;
  setenv("LOCPATH", folder_.path().c_str(), 1);
  setenv("LC_ALL", kName, 1);
}

CommaLocaleEnvironment::~CommaLocaleEnvironment() {
  // A test that set the C library's numeric locale to it, however it ended,
  // leaves the process as the tests start.
  std::setlocale(LC_NUMERIC, "C");
  Put("LOCPATH", previousLocPath_);
  Put("LC_ALL", previousLcAll_);
}

NumericEnvironment::NumericEnvironment(const char* name) : previous_(Get("LC_ALL")) {
  setenv("LC_ALL", name, 1);
}

NumericEnvironment::~NumericEnvironment() { Put("LC_ALL", previous_); }

}  // namespace vm::testing
