#include "app/program_state.h"

namespace vm {

MainContext ProgramMainContext(ProgramState& program) {
  return {program.engine, program.shell, program.prefs,  program.config,
          program.names,  FileHooks(),   MainHooks(),    program.startup};
}

PrefFormContext ProgramPrefContext(ProgramState& program) {
  return {program.prefs, program.config, program.shell, program.engine, program.names};
}

ResultsContext ProgramResultsContext(ProgramState& program) {
  return {program.engine,   program.shell,   program.prefs,       program.config,
          program.names,    program.results, program.grid,        program.view,
          program.errorLog, FileHooks(),     ResultsWindowHooks()};
}

FileLibraryContext ProgramFileContext(ProgramState& program) {
  return {program.engine, program.shell, program.prefs, FileHooks()};
}

}  // namespace vm
