#pragma once
// Window tests compiled several to an executable: each test source's
// QTEST_MAIN registers its test under the source's name instead of
// defining main, and the executable runs the test its first argument names.
// Compiling the tests together parses Qt, the windows and the test helpers
// once for a group instead of once a test.
#include <QApplication>
#include <QtTest>

namespace vm::testing {

using WindowTestRun = int (*)(int argc, char** argv);
// Keeps `run` as the test `name`; always true (it initialises a static).
bool RegisterWindowTest(const char* name, WindowTestRun run);

}  // namespace vm::testing

// What QTEST_MAIN does in a main of its own, as a registered run.
#define VELMORA_REGISTERED_WINDOW_TEST(TestObject)                                         \
  [[maybe_unused]] static const bool velmoraWindowTestRegistered =                         \
      ::vm::testing::RegisterWindowTest(VELMORA_WINDOW_TEST_NAME, [](int argc, char** argv) { \
        QTest::Internal::callInitMain<TestObject>();                                       \
        QTEST_MAIN_SETUP()                                                                 \
        TestObject tc;                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                         \
        return QTest::qExec(&tc, argc, argv);                                              \
      });
