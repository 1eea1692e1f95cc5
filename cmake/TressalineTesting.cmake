# tressaline_add_test(NAME [CORE] SOURCES src... LIBS lib... [LABELS label...] [LAUNCHER cmd...])
# One GoogleTest executable per unit; every test case becomes a CTest test. LAUNCHER runs
# each case inside a command of its own (e.g. "dbus-run-session;--" for a private bus).
# A CORE test runs in a QCoreApplication and links no library of the desktop; its
# NAME.LinksTheCoreOnly test fails when it does (scripts/check-core-links).
find_package(GTest REQUIRED)
include(GoogleTest)

function(tressaline_add_test name)
  cmake_parse_arguments(T "CORE" "" "SOURCES;LIBS;LABELS;LAUNCHER" ${ARGN})
  # A test whose sources are missing fails loudly in CTest instead of breaking the
  # configuration of everything else.
  foreach(source ${T_SOURCES})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      add_test(NAME ${name}_missing_${source} COMMAND false)
      return()
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES})
  if(T_LAUNCHER)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${T_LAUNCHER})
  endif()
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/qt_printers.h)
  if(T_CORE)
    target_link_libraries(${name} PRIVATE ${T_LIBS} tressaline_core_test_main
                          GTest::gtest tressaline_warnings)
    add_test(NAME ${name}.LinksTheCoreOnly
             COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/check-core-links $<TARGET_FILE:${name}>)
    set_tests_properties(${name}.LinksTheCoreOnly PROPERTIES LABELS unit)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} tressaline_test_main
                          GTest::gtest tressaline_warnings)
  endif()
  set(labels unit)
  if(T_LABELS)
    set(labels ${T_LABELS})
  endif()
  # Several labels must reach the LABELS property as one list.
  string(REPLACE ";" "\\;" labels "${labels}")
  # Tests with real peers (browsers, servers, X servers) run one at a time, so that their
  # own waits never compete with the rest of the suite for the machine.
  set(serial FALSE)
  if("integration" IN_LIST T_LABELS)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30
    PROPERTIES LABELS "${labels}" TIMEOUT 300 RUN_SERIAL ${serial}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
