# Shared build helpers: sanitizer flags, library and test targets.

if(TALVIK_SANITIZE OR TALVIK_TSAN)
  # Sanitizer builds are for finding faults, not for speed or stepping through: line tables
  # only and light optimisation keep their compile time down.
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

# talvik_library(<target> SHARED|STATIC|MODULE DIRS <dir>... [EXCLUDE <regex>] [LINKS <lib>...])
# Every .cpp/.c below the given folders belongs to the target, so adding a file needs no edit here.
function(talvik_library target kind)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;LINKS;EXTRA" ${ARGN})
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
  add_library(${target} ${kind} ${sources})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  # The module's own string tables and dialog templates come first for its code (ModuleName.h).
  target_compile_definitions(${target} PRIVATE TALVIK_MODULE_NAME="${target}")
  if(kind STREQUAL "MODULE")
    set_target_properties(${target} PROPERTIES PREFIX "" C_VISIBILITY_PRESET hidden
                          CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
endfunction()

# talvik_tests(<prefix> [QT] LINKS <lib>...)
# One test program per *_test.cpp of the calling folder, so a half-written test of one library
# never stops the others from building. QT gives the program a main that starts a QApplication
# on the offscreen platform unless a display platform is set.
function(talvik_tests prefix)
  cmake_parse_arguments(ARG "QT" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(stem ${src} NAME_WE)
    set(name ${prefix}_${stem})
    add_executable(${name} ${src})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    if(ARG_QT)
      target_link_libraries(${name} PRIVATE talvik_test_main_qt)
    else()
      target_link_libraries(${name} PRIVATE talvik_test_main)
    endif()
    target_link_libraries(${name} PRIVATE talvik_test_support ${ARG_LINKS} GTest::gmock)
    set_target_properties(${name} PROPERTIES BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
    # One ctest test per program: starting a sanitized Qt process per test case cost more than
    # the cases themselves. A failure shows the program's gtest output, which names the case.
    add_test(NAME ${prefix}.${stem} COMMAND ${name})
    set_tests_properties(${prefix}.${stem} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()

if(TALVIK_FUZZ)
  # Coverage for the libraries; the fuzz targets add the fuzzer runtime themselves.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
