# Project helpers that make every library, test and benchmark target the same way.
include_guard(GLOBAL)
include(GenerateExportHeader)
include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/UnityAlone.cmake)

option(KTV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KTV_FUZZ "Clang only: instrument every target for libFuzzer and build the fuzz entries as fuzzers" OFF)
if(KTV_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KTV_FUZZ needs Clang (for example CXX=clang++ CC=clang)")
endif()
option(KTV_TSAN "Build with ThreadSanitizer (not together with KTV_SANITIZE)" OFF)

function(_ktv_common_flags target)
  target_compile_features(${target} PUBLIC cxx_std_17)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # __FILE__ relative to the tree, however the compiler was handed the file (the pending-member
  # registry names folders by it).
  file(RELATIVE_PATH source_from_build ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=
                                           -fmacro-prefix-map=${source_from_build}/=)
  if(KTV_SANITIZE OR KTV_TSAN)
    # Instrumented code at -O2 with full debug info compiles several times slower; -O1 with line
    # tables keeps the reports' stack traces and the sanitizers' coverage.
    target_compile_options(${target} PRIVATE -O1 -g1)
  endif()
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
  if(KTV_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
    # oneTBB's headers notify their hand-overs (spawned tasks, waits, the loops' tree nodes), which
    # the test programs' ktv_tsan_onetbb hands to the sanitizer.
    target_compile_definitions(${target} PRIVATE TBB_USE_PROFILING_TOOLS=2)
  endif()
endfunction()

# ThreadSanitizer builds: the library that tells the sanitizer oneTBB's own synchronisation
# (cmake/TsanOneTbb.cpp), linked first into every test program.
function(_ktv_tsan_onetbb)
  if(TARGET ktv_tsan_onetbb)
    return()
  endif()
  add_library(ktv_tsan_onetbb SHARED ${CMAKE_SOURCE_DIR}/cmake/TsanOneTbb.cpp)
  target_link_libraries(ktv_tsan_onetbb PRIVATE TBB::tbb ${CMAKE_DL_LIBS})
  _ktv_common_flags(ktv_tsan_onetbb)
endfunction()

# The libraries share one precompiled header of the standard headers their sources include most (a
# third less compile time). Its host links nothing, so every library's flags and definitions are a
# superset of its own; a header that misses an include still fails its header check, which compiles
# without it.
set(KTV_LIBRARY_PCH_HEADERS <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <filesystem>
    <fstream> <functional> <limits> <list> <locale> <map> <memory> <mutex> <optional> <ostream> <set>
    <sstream> <stdexcept> <string> <string_view> <thread> <utility> <vector>)
function(_ktv_library_pch_host)
  if(TARGET ktv_library_pch)
    return()
  endif()
  add_library(ktv_library_pch STATIC EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/cmake/LibraryPch.cpp)
  _ktv_common_flags(ktv_library_pch)
  target_precompile_headers(ktv_library_pch PRIVATE ${KTV_LIBRARY_PCH_HEADERS})
endfunction()

# ktv_add_library(<target> ALIAS <alias> [STATIC] [OUTPUT_NAME <name>] [INCLUDE_ROOT <dir>]
#                 [SOURCES <file>...] [GLOB <pattern>...] [EXCLUDE <file>...]
#                 [PUBLIC <dep>...] [PRIVATE <dep>...])
# Headers are included as "<folder>/<Header>.h": the folder's parent is the include root, unless
# INCLUDE_ROOT names another (the source root, for targets included by their path from it).
# GLOB patterns are relative to the calling folder; EXCLUDE drops files the globs matched.
# Library sources compiled together in one unit in the sanitizer lanes (1: each alone).
set(KTV_LIBRARY_UNITY_BATCH 6 CACHE STRING "Library sources compiled together in one unit in the sanitizer lanes")
function(ktv_add_library target)
  cmake_parse_arguments(A "STATIC" "ALIAS;OUTPUT_NAME;INCLUDE_ROOT" "SOURCES;GLOB;EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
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
  if(A_INCLUDE_ROOT)
    set(include_root ${A_INCLUDE_ROOT})
  endif()
  string(TOLOWER ${target} lower)
  generate_export_header(${target}
    BASE_NAME ${target}
    EXPORT_FILE_NAME ${CMAKE_BINARY_DIR}/exports/${folder}/${lower}_export.h)
  target_include_directories(${target} PUBLIC ${include_root} ${CMAKE_BINARY_DIR}/exports)
  target_link_libraries(${target} PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})
  _ktv_common_flags(${target})
  _ktv_library_pch_host()
  target_precompile_headers(${target} REUSE_FROM ktv_library_pch)
  # The sanitizer lanes build each library once, from scratch: in unity batches, as the tests.
  if((KTV_SANITIZE OR KTV_TSAN) AND KTV_LIBRARY_UNITY_BATCH GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KTV_LIBRARY_UNITY_BATCH})
    foreach(source IN LISTS sources)
      get_filename_component(path ${source} ABSOLUTE)
      file(RELATIVE_PATH from_root ${CMAKE_SOURCE_DIR} ${path})
      if(from_root IN_LIST KTV_UNITY_ALONE)
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
endfunction()

# The test programs share one precompiled header: GoogleTest, GoogleMock and the standard headers most
# tests include. Its host is a test program itself, so its flags are those of every test program.
set(KTV_TEST_PCH_HEADERS <gmock/gmock.h> <gtest/gtest.h> <algorithm> <cmath> <cstdlib> <filesystem>
    <fstream> <functional> <limits> <map> <memory> <random> <set> <sstream> <stdexcept> <string>
    <thread> <utility> <vector>)
# A test program's own code is compiled for a short compile: the code it tests keeps the build's
# optimisation. In the plain build -O1 (against -O2: 40 % less compile time); in the sanitizer lanes
# -O0 with line tables (against -O1: half), which instruments every access. Its sources compile in
# batches (CMake's unity builds): six sources in one unit take about 45 % less time than apart.
set(KTV_TEST_UNITY_BATCH 6 CACHE STRING "Test sources compiled together in one unit")
function(_ktv_test_flags target optimized)
  _ktv_common_flags(${target})
  # Test sources compile in unity batches: GCC takes a source included by the batch's unit for a
  # header, and a fixture of its unnamed namespace for a type with internal linkage in a header.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if((KTV_SANITIZE OR KTV_TSAN) AND NOT optimized)
    target_compile_options(${target} PRIVATE -O0 -g1)
  elseif(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

function(_ktv_test_pch_host)
  if(TARGET ktv_test_pch)
    return()
  endif()
  add_executable(ktv_test_pch EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/cmake/TestPch.cpp)
  target_link_libraries(ktv_test_pch PRIVATE GTest::gmock GTest::gtest_main)
  _ktv_test_flags(ktv_test_pch OFF)
  target_precompile_headers(ktv_test_pch PRIVATE ${KTV_TEST_PCH_HEADERS})
endfunction()

# ktv_add_tests(<exe> [SOURCES <file>...] [GLOB <pattern>...] LIBS <dep>...
#               [LABELS <label>] [DATA_DIR <dir>] [OPTIMIZED])
# One GoogleTest executable; each test runs as its own CTest test (own process).
# Label "display" marks tests that need an X server, "database" those that need PostgreSQL;
# the test command provides both. DATA_DIR becomes the KTV_TEST_DATA_DIR string macro. OPTIMIZED
# keeps the sanitizer lanes' -O1 for the test sources too, where they do heavy work themselves.
function(ktv_add_tests exe)
  cmake_parse_arguments(A "OPTIMIZED" "DATA_DIR" "SOURCES;GLOB;LIBS;LABELS" ${ARGN})
  set(sources ${A_SOURCES})
  foreach(pattern IN LISTS A_GLOB)
    file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(APPEND sources ${matched})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${exe} ${sources})
  # What every test program shares: the tests' temporary folders (TempFolder.h).
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/cmake)
  if(KTV_TSAN)
    _ktv_tsan_onetbb()
    target_link_libraries(${exe} PRIVATE ktv_tsan_onetbb)
  endif()
  target_link_libraries(${exe} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  _ktv_test_flags(${exe} ${A_OPTIMIZED})
  set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KTV_TEST_UNITY_BATCH})
  # Qt's widgets make their users position independent (-fPIC), which the shared header was not
  # built with, and an optimised program differs from it too: such a program compiles the same
  # header for itself.
  if(A_LIBS MATCHES "Qt5::|GUISupportQt" OR A_OPTIMIZED)
    target_precompile_headers(${exe} PRIVATE ${KTV_TEST_PCH_HEADERS})
  else()
    _ktv_test_pch_host()
    target_precompile_headers(${exe} REUSE_FROM ktv_test_pch)
  endif()
  if(A_DATA_DIR)
    get_filename_component(data_dir ${A_DATA_DIR} ABSOLUTE)
    target_compile_definitions(${exe} PRIVATE KTV_TEST_DATA_DIR="${data_dir}")
  endif()
  # One label per executable: discovered tests take their properties as a flat list.
  set(labels unit)
  if(A_LABELS)
    list(GET A_LABELS 0 labels)
  endif()
  set_property(GLOBAL APPEND PROPERTY KTV_LABEL_TARGETS_${labels} ${exe})
  # The sanitizers' builds run the export tests, which write and check whole file sets, four to
  # eight times slower: up to 300 s beside the other lanes' builds and tests.
  set(timeout 300)
  if(KTV_SANITIZE OR KTV_TSAN)
    set(timeout 900)
  endif()
  # Test names without parameter values: a named parameter's test otherwise keeps its "# GetParam()
  # = ..." comment, and an indexed one takes its value's text (an object's bytes, different in each
  # build); ctest reads no run time back for a name with spaces, and one lane's names must be
  # another's for its times to order the tests.
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES
    PROPERTIES LABELS "${labels}" TIMEOUT ${timeout})
endfunction()

# ktv_add_benchmark(<exe> SOURCES <file>... LIBS <dep>...)
# Built with everything else so it keeps compiling; run by hand (see README). The sanitizer builds
# leave them out: they measure nothing there, and the counting allocators of some replace the
# operator new the sanitizers' runtimes define.
function(ktv_add_benchmark exe)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(KTV_SANITIZE OR KTV_TSAN)
    add_executable(${exe} EXCLUDE_FROM_ALL ${A_SOURCES})
  else()
    add_executable(${exe} ${A_SOURCES})
  endif()
  target_link_libraries(${exe} PRIVATE ${A_LIBS} benchmark::benchmark_main)
  # The tests' helpers some benchmarks share (their temporary folders).
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/cmake)
  _ktv_common_flags(${exe})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# ktv_add_header_check(<target> HEADERS <header>...)
# Compiles each header in a translation unit of its own, with <target>'s usage requirements, so a
# header that misses an include or a declaration fails the build. Headers are paths from the source
# root, as includers write them.
function(ktv_add_header_check target)
  cmake_parse_arguments(A "" "" "HEADERS" ${ARGN})
  if(NOT A_HEADERS)
    return()
  endif()
  set(sources)
  foreach(header IN LISTS A_HEADERS)
    string(MAKE_C_IDENTIFIER ${header} id)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/header_check/${id}.cpp)
    set(text "#include \"${header}\"\n")
    if(EXISTS ${source})
      file(READ ${source} old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${source} ${text})
    endif()
    list(APPEND sources ${source})
  endforeach()
  add_library(${target}_header_check OBJECT ${sources})
  target_link_libraries(${target}_header_check PRIVATE ${target})
  _ktv_common_flags(${target}_header_check)
  # Nothing links these objects: no optimisation and no debug information (15 % of their time).
  target_compile_options(${target}_header_check PRIVATE -O0 -g0)
endfunction()

# ktv_write_target_manifest(<file>)
# Writes every target the project defines, one line each: name, type, source folder, sources, include
# folders and the targets it links (LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES, aliases resolved), the
# fields separated by tabs and the list items by ';'. The include-rule check reads it.
function(ktv_write_target_manifest file)
  set(folders ${CMAKE_SOURCE_DIR})
  set(lines "")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      set(sources "")
      set(includes "")
      set(links "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(sources ${target} SOURCES)
        get_target_property(includes ${target} INCLUDE_DIRECTORIES)
        get_target_property(private_links ${target} LINK_LIBRARIES)
        if(private_links)
          list(APPEND links ${private_links})
        endif()
      endif()
      get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
      if(interface_links)
        list(APPEND links ${interface_links})
      endif()
      set(resolved "")
      foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(TARGET "${link}")
          get_target_property(aliased ${link} ALIASED_TARGET)
          if(aliased)
            set(link ${aliased})
          endif()
          list(APPEND resolved ${link})
        endif()
      endforeach()
      list(REMOVE_DUPLICATES resolved)
      foreach(list_name sources includes)
        if(NOT ${list_name})
          set(${list_name} "")
        endif()
      endforeach()
      string(APPEND lines "${target}\t${type}\t${folder}\t${sources}\t${includes}\t${resolved}\n")
    endforeach()
  endwhile()
  file(WRITE ${file} "${lines}")

endfunction()

# ktv_add_fuzz_entry(<name> SOURCE <file> [FOLDER <folder>] LIBS <dep>...)
# A libFuzzer entry (LLVMFuzzerTestOneInput in <file>) with its corpus in fuzz/corpus/<name>/ of
# the calling folder (or of FOLDER, for code built by another folder's target): seed inputs and
# every input that ever failed. With any compiler it builds
# as <name>_replay, which the test "Fuzz.<name>.ReplaysItsCorpus" (label unit) runs over the
# corpus; with KTV_FUZZ it also builds the fuzzer <name>, run by hand, for example
#   build/bin/<name> -max_total_time=60 NEW_INPUTS_DIR <folder>/fuzz/corpus/<name>
function(ktv_add_fuzz_entry name)
  cmake_parse_arguments(A "" "SOURCE;FOLDER" "LIBS" ${ARGN})
  if(NOT A_FOLDER)
    set(A_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(corpus ${A_FOLDER}/fuzz/corpus/${name})
  add_executable(${name}_replay ${A_SOURCE} ${CMAKE_SOURCE_DIR}/cmake/FuzzReplayMain.cpp)
  target_link_libraries(${name}_replay PRIVATE ${A_LIBS})
  target_include_directories(${name}_replay PRIVATE ${CMAKE_SOURCE_DIR}/cmake)
  _ktv_common_flags(${name}_replay)
  add_test(NAME Fuzz.${name}.ReplaysItsCorpus COMMAND ${name}_replay ${corpus})
  set_tests_properties(Fuzz.${name}.ReplaysItsCorpus PROPERTIES LABELS unit TIMEOUT 300)
  set_property(GLOBAL APPEND PROPERTY KTV_LABEL_TARGETS_unit ${name}_replay)
  if(KTV_FUZZ)
    add_executable(${name} ${A_SOURCE})
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake)
    _ktv_common_flags(${name})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()

# ktv_add_label_targets(<label>...)
# A target tests_<label> for each label that builds every test executable of that label (call it
# after the last folder). The sanitizer lanes of the test command build some labels only.
function(ktv_add_label_targets)
  foreach(label IN LISTS ARGN)
    get_property(label_targets GLOBAL PROPERTY KTV_LABEL_TARGETS_${label})
    add_custom_target(tests_${label})
    if(label_targets)
      add_dependencies(tests_${label} ${label_targets})
    endif()
  endforeach()
endfunction()
