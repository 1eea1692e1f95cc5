# tressaline_add_test(NAME SOURCES src... LIBS lib... [LABELS label...])
# One GoogleTest executable per unit; every test case becomes a CTest test.
find_package(GTest REQUIRED)
include(GoogleTest)

function(tressaline_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tressaline_test_main
                        GTest::gtest tressaline_warnings)
  set(labels unit)
  if(T_LABELS)
    set(labels ${T_LABELS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30
    PROPERTIES LABELS "${labels}" TIMEOUT 300
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
