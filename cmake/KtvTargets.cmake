# Project helpers that make every library, test and benchmark target the same way.
include_guard(GLOBAL)
include(GenerateExportHeader)
include(GoogleTest)

option(KTV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KTV_FUZZ "Clang only: instrument every target for libFuzzer and build the fuzz entries as fuzzers" OFF)
if(KTV_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KTV_FUZZ needs Clang (for example CXX=clang++ CC=clang)")
endif()

function(_ktv_common_flags target)
  target_compile_features(${target} PUBLIC cxx_std_17)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KTV_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(KTV_FUZZ)
    # Coverage reaches inside the libraries the fuzzers call.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address)
  endif()
endfunction()

# ktv_add_library(<target> ALIAS <alias> [STATIC] [OUTPUT_NAME <name>]
#                 [SOURCES <file>...] [GLOB <pattern>...] [EXCLUDE <file>...]
#                 [PUBLIC <dep>...] [PRIVATE <dep>...])
# Headers are included as "<folder>/<Header>.h": the folder's parent is the include root.
# GLOB patterns are relative to the calling folder; EXCLUDE drops files the globs matched.
function(ktv_add_library target)
  cmake_parse_arguments(A "STATIC" "ALIAS;OUTPUT_NAME" "SOURCES;GLOB;EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  set(sources ${A_SOURCES})
  foreach(pattern IN LISTS A_GLOB)
    file(GLOB matched CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(APPEND sources ${matched})
  endforeach()
  if(A_EXCLUDE)
    list(REMOVE_ITEM sources ${A_EXCLUDE})
  endif()
  list(REMOVE_DUPLICATES sources)
  if(A_STATIC)
    add_library(${target} STATIC ${sources})
  else()
    add_library(${target} SHARED ${sources})
  endif()
  if(A_ALIAS)
    add_library(${A_ALIAS} ALIAS ${target})
  endif()
  if(A_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  get_filename_component(include_root ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  string(TOLOWER ${target} lower)
  generate_export_header(${target}
    BASE_NAME ${target}
    EXPORT_FILE_NAME ${CMAKE_BINARY_DIR}/exports/${folder}/${lower}_export.h)
  target_include_directories(${target} PUBLIC ${include_root} ${CMAKE_BINARY_DIR}/exports)
  target_link_libraries(${target} PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})
  _ktv_common_flags(${target})
endfunction()

# ktv_add_tests(<exe> [SOURCES <file>...] [GLOB <pattern>...] LIBS <dep>...
#               [LABELS <label>] [DATA_DIR <dir>])
# One GoogleTest executable; each test runs as its own CTest test (own process).
# Label "display" marks tests that need an X server, "database" those that need PostgreSQL;
# the test command provides both. DATA_DIR becomes the KTV_TEST_DATA_DIR string macro.
function(ktv_add_tests exe)
  cmake_parse_arguments(A "" "DATA_DIR" "SOURCES;GLOB;LIBS;LABELS" ${ARGN})
  set(sources ${A_SOURCES})
  foreach(pattern IN LISTS A_GLOB)
    file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(APPEND sources ${matched})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  _ktv_common_flags(${exe})
  if(A_DATA_DIR)
    get_filename_component(data_dir ${A_DATA_DIR} ABSOLUTE)
    target_compile_definitions(${exe} PRIVATE KTV_TEST_DATA_DIR="${data_dir}")
  endif()
  # One label per executable: discovered tests take their properties as a flat list.
  set(labels unit)
  if(A_LABELS)
    list(GET A_LABELS 0 labels)
  endif()
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS "${labels}" TIMEOUT 300)
endfunction()

# ktv_add_benchmark(<exe> SOURCES <file>... LIBS <dep>...)
# Built with everything else so it keeps compiling; run by hand (see README).
function(ktv_add_benchmark exe)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${exe} ${A_SOURCES})
  target_link_libraries(${exe} PRIVATE ${A_LIBS} benchmark::benchmark_main)
  _ktv_common_flags(${exe})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# ktv_add_fuzz_entry(<name> SOURCE <file> LIBS <dep>...)
# A libFuzzer entry (LLVMFuzzerTestOneInput in <file>) with its corpus in fuzz/corpus/<name>/ of
# the calling folder: seed inputs and every input that ever failed. With any compiler it builds
# as <name>_replay, which the test "Fuzz.<name>.ReplaysItsCorpus" (label unit) runs over the
# corpus; with KTV_FUZZ it also builds the fuzzer <name>, run by hand, for example
#   build/bin/<name> -max_total_time=60 NEW_INPUTS_DIR <folder>/fuzz/corpus/<name>
function(ktv_add_fuzz_entry name)
  cmake_parse_arguments(A "" "SOURCE" "LIBS" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  add_executable(${name}_replay ${A_SOURCE} ${CMAKE_SOURCE_DIR}/cmake/FuzzReplayMain.cpp)
  target_link_libraries(${name}_replay PRIVATE ${A_LIBS})
  target_include_directories(${name}_replay PRIVATE ${CMAKE_SOURCE_DIR}/cmake)
  _ktv_common_flags(${name}_replay)
  add_test(NAME Fuzz.${name}.ReplaysItsCorpus COMMAND ${name}_replay ${corpus})
  set_tests_properties(Fuzz.${name}.ReplaysItsCorpus PROPERTIES LABELS unit TIMEOUT 300)
  if(KTV_FUZZ)
    add_executable(${name} ${A_SOURCE})
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake)
    _ktv_common_flags(${name})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()
