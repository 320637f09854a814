/*
 * Builds the contexts that the windows and file routines take from the one ProgramState, adding
 * the hooks they call. The lists are positional, so their order must follow the member order of
 * each context.
 */
#include "app/program_state.h"

namespace vm {

MainContext ProgramMainContext(ProgramState& program) {
  // MainContext holds references and a pointer into `program`, so it must not outlive it.
  return {program.engine, program.shell, program.prefs,   program.config, program.names,
          FileHooks(),    MainHooks(),   program.startup, program.folder, &program.engineAsOpened};
}

PrefFormContext ProgramPrefContext(ProgramState& program) {
  return {program.prefs,  program.config, program.shell,          program.engine,
          program.names,  program.folder, &program.engineAsOpened};
}

ResultsContext ProgramResultsContext(ProgramState& program) {
  return {program.engine,   program.shell,   program.prefs,        program.config,
          program.names,    program.results, program.grid,         program.view,
          program.errorLog, FileHooks(),     ResultsWindowHooks(), program.folder,
          &program.engineAsOpened};
}

FileLibraryContext ProgramFileContext(ProgramState& program) {
  return {program.engine, program.shell, program.prefs, FileHooks(), program.folder,
          &program.engineAsOpened};
}

}  // namespace vm
