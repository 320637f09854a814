# Writes the source that compiles a group of window tests together (run as
# cmake -DOUT=<file> -DDIR=<tests/gui> -DNAMES=<a,b,...> -P <this>).
#
# Each test source goes into a namespace of its own, so that the names it
# keeps to itself cannot meet another's. What it includes is included first,
# outside that namespace: inside it, every header is then already there and
# adds nothing. Its QTEST_MAIN registers the test under its source's name.
set(text "// Made by tests/scripts/window_test_group.cmake: do not edit.\n")
string(APPEND text "#include \"support/window_tests/window_test_registry.h\"\n")
string(REPLACE "," ";" NAMES "${NAMES}")
foreach(name ${NAMES})
  file(STRINGS "${DIR}/${name}.cpp" includes REGEX "^[ \t]*#[ \t]*include")
  string(APPEND text "\n")
  foreach(line ${includes})
    if(NOT line MATCHES "\\.moc\"")
      string(APPEND text "${line}\n")
    endif()
  endforeach()
  string(APPEND text "#undef QTEST_MAIN\n"
    "#define QTEST_MAIN(TestObject) VELMORA_REGISTERED_WINDOW_TEST(TestObject)\n"
    "#define VELMORA_WINDOW_TEST_NAME \"${name}\"\n"
    "namespace window_test_${name} {\n"
    "#include \"${DIR}/${name}.cpp\"\n"
    "}  // namespace window_test_${name}\n"
    "#undef VELMORA_WINDOW_TEST_NAME\n")
endforeach()
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
