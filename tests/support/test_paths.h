// Where the tests find the shipped data, their fixtures, the stand-in
// vehicle program, the program copy and the lock-less library. The places are compiled into one
// generated source file only, not into every test's command line or headers, so that a checkout in
// another folder compiles the tests from the same input and a compiler cache serves both.
#pragma once

namespace velmora_tests {

const char* DataFolderPath();
const char* FixtureFolderPath();
const char* VehicleStubPath();
const char* ProgramCopyPath();
const char* NoFlockLibraryPath();

}  // namespace velmora_tests

#define VELMORA_DATA_DIR (::velmora_tests::DataFolderPath())
#define VELMORA_FIXTURE_DIR (::velmora_tests::FixtureFolderPath())
#define VELMORA_VEHICLE_STUB (::velmora_tests::VehicleStubPath())
