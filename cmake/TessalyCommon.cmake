# Shared build settings and helpers for every Tessaly target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

add_library(tessaly_warnings INTERFACE)
target_compile_options(tessaly_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wnon-virtual-dtor>
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<AND:$<CXX_COMPILER_ID:GNU,Clang>,$<BOOL:${TESSALY_WERROR}>>:-Werror>)

# tessaly_glob_sources(<out-var> <dir>...): every .cpp/.h below the folders.
function(tessaly_glob_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# tessaly_add_test(<name> SOURCES... LIBS...): one GoogleTest executable, one ctest entry.
function(tessaly_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock tessaly_warnings)
  target_compile_definitions(${name} PRIVATE
    TESSALY_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TESSALY_DIST_DIR="${TESSALY_DIST_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;${T_ENV}")
endfunction()

# tessaly_add_fuzz(<name> SOURCES... LIBS...): a libFuzzer target. In a normal build
# the same entry point is linked with a replay driver, and ctest replays the
# checked-in corpus in tests/fuzz/corpus/<name>/.
function(tessaly_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  set(corpus "${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name}")
  if(TESSALY_FUZZ)
    add_executable(${name}_fuzz ${F_SOURCES})
    target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}_fuzz PRIVATE ${F_LIBS} tessaly_warnings)
    set_target_properties(${name}_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  endif()
  add_executable(${name}_replay ${F_SOURCES} "${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp")
  target_link_libraries(${name}_replay PRIVATE ${F_LIBS} tessaly_warnings)
  set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(TESSALY_BUILD_TESTS)
    add_test(NAME ${name}_corpus COMMAND ${name}_replay "${corpus}")
  endif()
endfunction()
