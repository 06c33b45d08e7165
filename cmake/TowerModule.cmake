# One library target per top folder. Sources are the .cpp files of the folder
# and of its family subfolders; headers are included from the repository root
# ("puzzle/board/Tower.h").

function(tower_apply_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TOWER_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(TOWER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build: every library instrumented for libFuzzer's coverage and
# under AddressSanitizer; the fuzz targets (tests/fuzz) add the fuzzer's own
# main and put the code they drive under UndefinedBehaviorSanitizer too.
# (clang 14 cannot build coroutines with coverage and that sanitizer
# together, so it is not applied everywhere.)
if(TOWER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TOWER_FUZZ needs clang (the \"fuzz\" preset selects clang++-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()

# The .cpp files of the current folder and of its subfolders, leaving out a
# subfolder that is a target of its own (it has a CMakeLists.txt).
function(tower_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(dir ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# tower_module(<target> [DEPS <targets>...])
function(tower_module target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  tower_sources(sources)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    tower_apply_flags(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tower_tests(<target> [DEPS <targets>...]): one GoogleTest executable from
# the .cpp files of the folder and its family subfolders (a helper/ folder
# holds separate programs and is left out), registered with CTest.
function(tower_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  tower_sources(sources)
  list(FILTER sources EXCLUDE REGEX "/helper/")
  if(NOT sources)
    return()  # a test folder with nothing in it yet
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} tests_support GTest::gtest GTest::gmock GTest::gtest_main)
  tower_apply_flags(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
