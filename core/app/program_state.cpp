#include "app/program_state.h"

namespace vm {

MainContext ProgramMainContext(ProgramState& program) {
  return {program.engine, program.shell, program.prefs,  program.config,
          program.names,  FileHooks(),   MainHooks(),    program.startup};
}

}  // namespace vm
