# Shared build helpers: sanitizer flags, library and test targets.

if(TALVIK_SANITIZE OR TALVIK_TSAN OR TALVIK_FUZZ)
  # Sanitizer and fuzz builds are for finding faults, not for speed or stepping through: line
  # tables only and light optimisation keep their compile time down.
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1" CACHE STRING "" FORCE)
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1" CACHE STRING "" FORCE)
endif()
if(TALVIK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TALVIK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()
# Options of the targets that build a precompiled header. clang writes the time of each header it
# read into the precompiled header, and ccache then never takes such a compile from its cache (a
# header generated at configure time always looks new): every program using the header missed too.
set(TALVIK_PCH_OWNER_OPTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(TALVIK_PCH_OWNER_OPTIONS "SHELL:-Xclang -fno-pch-timestamp")
endif()
if(TALVIK_SANITIZE OR TALVIK_TSAN OR TALVIK_FUZZ)
  # LLVM's linker links a sanitized test program in a fraction of the GNU linker's time; the
  # program count grows with every page.
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TALVIK_HAVE_LLD)
  if(TALVIK_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
# Test programs of the sanitizer builds compile without optimisation: they spend their time
# waiting on the simulated line, and their instrumented code generation was most of the build.
# Nor with line tables (a fifth of a test source's compile): a failed expectation names its own
# file and line, and a sanitizer report still names the test's functions.
set(TALVIK_TEST_COMPILE_OPTIONS)
if(TALVIK_SANITIZE OR TALVIK_TSAN)
  set(TALVIK_TEST_COMPILE_OPTIONS -O0 -g0)
endif()
# The plug-in modules of the sanitizer builds compile without optimisation too: pages that wait on
# the line and on the user, at half the compile time of -O1. The libraries keep -O1: the link, the
# parsers and the readers are what the tests and the fuzz targets drive hardest.
set(TALVIK_MODULE_COMPILE_OPTIONS)
if(TALVIK_SANITIZE OR TALVIK_TSAN)
  set(TALVIK_MODULE_COMPILE_OPTIONS -O0)
endif()

# talvik_library(<target> SHARED|STATIC|MODULE DIRS <dir>... [EXCLUDE <regex>] [UNITY_SKIP <regex>]
#                [LINKS <lib>...] [INTERNALS])
# Every .cpp/.c below the given folders belongs to the target, so adding a file needs no edit here.
# INTERNALS (a shared library whose internals are marked TALVIK_LIBRARY_INTERNAL): the sources
# compile once into the object library <target>Objects, which makes the shared library; the test
# programs of the library itself link those objects whole and so reach its internals.
function(talvik_library target kind)
  cmake_parse_arguments(ARG "INTERNALS" "EXCLUDE;UNITY_SKIP" "DIRS;LINKS;EXTRA" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  list(APPEND sources ${ARG_EXTRA})
  if(NOT sources)
    # A library whose first sources have not landed yet still gives its dependants a target.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${empty} "")
    list(APPEND sources ${empty})
  endif()
  set(compiled ${target})
  if(ARG_INTERNALS)
    set(compiled ${target}Objects)
    add_library(${compiled} OBJECT ${sources})
    target_link_libraries(${compiled} PUBLIC ${ARG_LINKS})
    add_library(${target} ${kind} $<TARGET_OBJECTS:${compiled}>)
  else()
    add_library(${target} ${kind} ${sources})
  endif()
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  # Unity build: a library's or plug-in module's sources compile in batches, so shared headers
  # are parsed once per batch rather than once per file. File-local names must therefore be unique
  # in a library or module (a shared helper belongs in a header, not copied into two files).
  # UNITY_SKIP names (as a regex) a family of files that share file-local names by design; those
  # compile alone.
  set_target_properties(${compiled} PROPERTIES UNITY_BUILD ${TALVIK_UNITY})
  if(ARG_UNITY_SKIP)
    set(alone ${sources})
    list(FILTER alone INCLUDE REGEX "${ARG_UNITY_SKIP}")
    set_source_files_properties(${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  # The module's own string tables and dialog templates come first for its code (ModuleName.h).
  target_compile_definitions(${compiled} PRIVATE TALVIK_MODULE_NAME="${target}")
  if(kind STREQUAL "MODULE")
    # Every page plug-in, for the tests that load all of them as the program does.
    set_property(GLOBAL APPEND PROPERTY TALVIK_PLUGIN_MODULES ${target})
    set_target_properties(${target} PROPERTIES PREFIX "" C_VISIBILITY_PRESET hidden
                          CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${compiled} PRIVATE ${TALVIK_MODULE_COMPILE_OPTIONS})
    if(TALVIK_MODULE_PCH)
      talvik_module_pch_owner()
      target_precompile_headers(${target} REUSE_FROM talvik_module_pch)
    endif()
  endif()
endfunction()

# Qt Widgets and standard headers the plug-in modules include, precompiled once for all of them:
# parsing them was most of a module source's compile time. None of our own headers: their inline
# code names the module (TALVIK_MODULE_NAME), which differs from module to module.
set(TALVIK_MODULE_PCH_HEADERS <QApplication> <QByteArray> <QCheckBox> <QComboBox> <QDateTime>
    <QDialog> <QFile> <QFrame> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QLabel>
    <QLineEdit> <QList> <QListWidget> <QLocale> <QObject> <QPainter> <QPointer> <QPushButton>
    <QRadioButton> <QSaveFile> <QString> <QStringList> <QTableWidget> <QTimer> <QVBoxLayout>
    <QWidget> <algorithm> <array> <atomic> <bit> <charconv> <chrono> <climits> <cmath>
    <condition_variable> <cstddef> <cstdint> <cstdio> <cstdlib> <functional> <initializer_list>
    <map> <memory> <mutex> <optional> <set> <span> <stop_token> <string> <thread> <utility> <vector>)

# The target that owns the modules' precompiled header, made once, compiled as the modules are.
function(talvik_module_pch_owner)
  if(TARGET talvik_module_pch)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/talvik_module_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the precompiled header the plug-in modules share.\n")
  add_library(talvik_module_pch OBJECT ${source})
  set_target_properties(talvik_module_pch PROPERTIES C_VISIBILITY_PRESET hidden
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(talvik_module_pch PRIVATE Qt6::Widgets)
  target_precompile_headers(talvik_module_pch PRIVATE ${TALVIK_MODULE_PCH_HEADERS})
  target_compile_options(talvik_module_pch PRIVATE ${TALVIK_MODULE_COMPILE_OPTIONS} ${TALVIK_PCH_OWNER_OPTIONS})
endfunction()

# Headers every test program may use, precompiled once per test folder (see talvik_tests).
set(TALVIK_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <algorithm> <atomic> <chrono>
    <functional> <map> <memory> <mutex> <set> <string> <thread> <vector> <QByteArray> <QDir>
    <QFile> <QString> <QStringList> <QCoreApplication>)
set(TALVIK_TEST_PCH_QT_HEADERS <QApplication> <QWidget> <QComboBox> <QLineEdit> <QLabel>
    <QAbstractButton> <QPushButton> <QImage>)

# talvik_tests(<prefix> [QT] LINKS <lib>...)
# One test program per *_test.cpp of the calling folder, so a half-written test of one library
# never stops the others from building. QT gives the program a main that starts a QApplication
# on the offscreen platform unless a display platform is set.
function(talvik_tests prefix)
  cmake_parse_arguments(ARG "QT" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  # One precompiled header per folder of tests: gtest, gmock, the standard library and Qt headers
  # are parsed once instead of once per program. It belongs to a program of its own that links
  # what the tests link and nothing more: a test's own definitions would make the header unusable
  # for the others (a program that adds some still uses it).
  set(pch_owner)
  if(TALVIK_TEST_PCH AND tests)
    set(pch_owner ${prefix}_test_pch)
    set(pch_source ${CMAKE_CURRENT_BINARY_DIR}/${pch_owner}.cpp)
    file(CONFIGURE OUTPUT ${pch_source} CONTENT "// Builds the precompiled header the test programs of this folder share.\n")
    add_executable(${pch_owner} ${pch_source})
    set_target_properties(${pch_owner} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set(headers ${TALVIK_TEST_PCH_HEADERS})
    if(ARG_QT)
      target_link_libraries(${pch_owner} PRIVATE talvik_test_main_qt)
      list(APPEND headers ${TALVIK_TEST_PCH_QT_HEADERS})
    else()
      target_link_libraries(${pch_owner} PRIVATE talvik_test_main)
    endif()
    target_link_libraries(${pch_owner} PRIVATE talvik_test_support ${ARG_LINKS} GTest::gmock)
    target_precompile_headers(${pch_owner} PRIVATE ${headers})
    target_compile_options(${pch_owner} PRIVATE ${TALVIK_TEST_COMPILE_OPTIONS} ${TALVIK_PCH_OWNER_OPTIONS})
  endif()
  foreach(src ${tests})
    get_filename_component(stem ${src} NAME_WE)
    set(name ${prefix}_${stem})
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE ${TALVIK_TEST_COMPILE_OPTIONS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    if(ARG_QT)
      target_link_libraries(${name} PRIVATE talvik_test_main_qt)
    else()
      target_link_libraries(${name} PRIVATE talvik_test_main)
    endif()
    target_link_libraries(${name} PRIVATE talvik_test_support ${ARG_LINKS} GTest::gmock)
    if(pch_owner)
      target_precompile_headers(${name} REUSE_FROM ${pch_owner})
    endif()
    set_target_properties(${name} PROPERTIES BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
    # One ctest test per program: starting a sanitized Qt process per test case cost more than
    # the cases themselves. A failure shows the program's gtest output, which names the case.
    add_test(NAME ${prefix}.${stem} COMMAND ${name})
    set_tests_properties(${prefix}.${stem} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()

# The fuzz targets (-DTALVIK_FUZZ=ON) build in a fuzz build of their own (fuzz/run.sh, without tests)
# or inside the AddressSanitizer build (CI), which then serves both. The libraries they link get
# coverage feedback from talvik_fuzz_coverage; the targets add the fuzzer runtime themselves.
if(TALVIK_FUZZ AND NOT TALVIK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# talvik_fuzz_coverage(<lib>...)
# Coverage instrumentation for the given libraries of ours and every library of ours they link,
# directly or through another. Only these steer the fuzzer; the test programs and the plug-in
# modules, which no fuzz target links, compile without it.
function(talvik_fuzz_coverage)
  set(pending ${ARGN})
  set(done)
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT TARGET ${lib} OR lib IN_LIST done)
      continue()
    endif()
    list(APPEND done ${lib})
    get_target_property(imported ${lib} IMPORTED)
    get_target_property(type ${lib} TYPE)
    if(imported OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    set_property(TARGET ${lib} APPEND PROPERTY COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
    # A library built from an object library (talvik_library INTERNALS) compiles there.
    if(TARGET ${lib}Objects)
      list(APPEND pending ${lib}Objects)
    endif()
    get_target_property(links ${lib} LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
endfunction()

# moc and uic run only for the targets that need them. CMAKE_AUTOMOC is on for every target, and
# for each one it cost a generator run, a compiler call for the predefined macros and a compiled
# mocs file, even with nothing to do: a fifth of the sanitizer builds, where only a handful of
# targets declare a meta-object. Called once at the end of the top-level list file: a target keeps
# AUTOMOC when one of its sources, or the header beside a source (where moc looks too), declares
# Q_OBJECT, Q_GADGET or Q_NAMESPACE, and AUTOUIC when it lists a form.
function(talvik_autogen_only_where_needed)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      get_target_property(source_dir ${target} SOURCE_DIR)
      set(moc OFF)
      set(uic OFF)
      foreach(source ${sources})
        if(source MATCHES "^\\$<")
          continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
        if(source MATCHES "\\.ui$")
          set(uic ON)
          continue()
        endif()
        set(candidates ${source})
        if(source MATCHES "\\.(cpp|cxx|cc)$")
          string(REGEX REPLACE "\\.[a-z]+$" "" stem ${source})
          list(APPEND candidates ${stem}.h ${stem}.hpp)
        endif()
        foreach(file ${candidates})
          if(NOT moc AND EXISTS ${file} AND NOT IS_DIRECTORY ${file})
            file(STRINGS ${file} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
            if(found)
              set(moc ON)
            endif()
          endif()
        endforeach()
      endforeach()
      set_target_properties(${target} PROPERTIES AUTOMOC ${moc} AUTOUIC ${uic})
    endforeach()
  endwhile()
endfunction()
