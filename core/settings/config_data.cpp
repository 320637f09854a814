/*
 * Holds the one ConfigData that callers share, built on first use.
 */
#include "settings/config_data.h"

namespace vm {

ConfigData& Config() {
  static ConfigData config;
  return config;
}

}  // namespace vm
