# Registers a GoogleTest program with CTest as a few tests, each running one
# shard of its cases through GoogleTest's own sharding, instead of one process
# per case: starting a process (and, for the window's tests, a QApplication)
# costs more than most cases. A failing case still prints its name in the
# shard's output, and `--gtest_filter` runs one case by hand.
#
#   corvellan_add_gtest(target [QT] [PREFIX name] [SHARDS n] [TIMEOUT s] [COST s]
#                       [ARGS arg...] [LABELS label...] [ENVIRONMENT VAR=value...])
#
# Test sources are compiled without optimisation, after the headers every test includes
# (GoogleTest, and Qt's with QT) precompiled once for all programs: the test
# programs were most of the build, and most of their compile time went into
# optimising GoogleTest's expansions and parsing those headers. The libraries
# under test keep the preset's optimisation.
#
# The tests are named PREFIX.shard-I-of-N (PREFIX defaults to the target's
# name). LABELS "slow" marks a program a contributor may leave out while
# iterating (`ctest -LE slow`); the test command runs everything. COST is about
# how many seconds a shard takes under the sanitizers: until a build has timed
# its own tests, CTest starts the dearest first, so that a long test does not
# start last and keep the others' cores idle at the end.
function(corvellan_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "PREFIX;SHARDS;TIMEOUT;COST"
                        "ARGS;LABELS;ENVIRONMENT")
  corvellan_precompile_test_headers(${target} ${arg_QT})
  if(NOT arg_PREFIX)
    set(arg_PREFIX ${target})
  endif()
  if(NOT arg_SHARDS)
    set(arg_SHARDS 1)
  endif()
  math(EXPR last "${arg_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(name ${arg_PREFIX}.shard-${number}-of-${arg_SHARDS})
    add_test(NAME ${name} COMMAND ${target} --gtest_color=no ${arg_ARGS})
    set(environment GTEST_TOTAL_SHARDS=${arg_SHARDS} GTEST_SHARD_INDEX=${index} ${arg_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" LABELS "gtest;${arg_LABELS}")
    if(arg_TIMEOUT)
      set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    endif()
    if(arg_COST)
      set_tests_properties(${name} PROPERTIES COST ${arg_COST})
    endif()
  endforeach()
endfunction()

# The headers every test includes are precompiled once for all test programs,
# on two small libraries of their own (with Qt's headers and without) whose
# precompiled headers the test programs reuse: one compile of GoogleTest and
# Qt for the whole test suite instead of one per program. A header that
# cannot be reused (its compile options differ) is an error, not a quietly
# slower build.
set(corvellan_test_headers <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory>
    <functional>)
# -fPIC for every test program, as Qt asks of the programs that link it: the
# code model is one of the settings a precompiled header must share.
set(corvellan_test_options -O0 -fPIC -Winvalid-pch)

function(corvellan_add_test_header_hosts)
  add_library(corvellan_test_headers OBJECT ${PROJECT_SOURCE_DIR}/tests/support/no_code.cpp)
  target_link_libraries(corvellan_test_headers PRIVATE GTest::gtest GTest::gmock
                        corvellan_warnings corvellan_fp)
  target_compile_options(corvellan_test_headers PRIVATE ${corvellan_test_options})
  target_precompile_headers(corvellan_test_headers PRIVATE ${corvellan_test_headers})
  if(CORVELLAN_BUILD_GUI)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    add_library(corvellan_qt_test_headers OBJECT ${PROJECT_SOURCE_DIR}/tests/support/no_code.cpp)
    target_link_libraries(corvellan_qt_test_headers PRIVATE GTest::gtest GTest::gmock
                          Qt6::Widgets corvellan_warnings corvellan_fp)
    target_compile_options(corvellan_qt_test_headers PRIVATE ${corvellan_test_options})
    # Not <QTest>: it reads the test program's own folder from a macro that
    # differs between programs, so no two could share it.
    target_precompile_headers(corvellan_qt_test_headers PRIVATE ${corvellan_test_headers}
                              <QtWidgets>)
  endif()
endfunction()

# Test sources are compiled without optimisation, after the shared headers,
# a few at a time (UnityBuild.cmake).
function(corvellan_precompile_test_headers target with_qt)
  if(with_qt)
    target_precompile_headers(${target} REUSE_FROM corvellan_qt_test_headers)
  else()
    target_precompile_headers(${target} REUSE_FROM corvellan_test_headers)
  endif()
  target_compile_options(${target} PRIVATE ${corvellan_test_options})
  target_link_libraries(${target} PRIVATE corvellan_fp)
  corvellan_unity_build(${target})
endfunction()
