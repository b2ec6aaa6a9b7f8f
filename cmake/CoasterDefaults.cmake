# Compiler settings shared by every target of the project's own code.
#   coaster_defaults(TARGET [PRECOMPILED PCH_TARGET])
# PRECOMPILED names the precompiled headers the target's files start from
# (default: coaster_pch, the standard library and GLM; the unit tests use
# coaster_test_pch, which adds GoogleTest).
function(coaster_defaults target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PRECOMPILED" "")
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE ${coaster_warnings})
  if(NOT arg_PRECOMPILED)
    set(arg_PRECOMPILED coaster_pch)
  endif()
  coaster_use_precompiled(${target} ${arg_PRECOMPILED})
endfunction()

set(coaster_warnings
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough -Werror
  # GCC 12 reports overlapping copies inside std::string concatenation at -O3
  # that cannot happen (a known false positive of that release).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# The standard library and GLM headers that most of the game's files include
# are parsed once for the whole build instead of once per file: a clean build
# (which is most of what continuous integration spends) takes a quarter less.
# Every target reuses one precompiled header, so none of them may define a
# macro of its own that those headers read. The fuzz preset builds without
# them, which keeps each file's own includes honest, and so does the release
# preset: at -O3, GCC 12 inlines the prefixed headers' string copies
# differently and reports bounds warnings that can't happen.
option(COASTER_PRECOMPILED_HEADERS "Precompile the common system headers once" ON)
set(coaster_common_headers
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <ostream> <string> <string_view> <utility> <vector>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/geometric.hpp>
  <glm/gtc/quaternion.hpp>)
set(coaster_test_headers ${coaster_common_headers} <gtest/gtest.h>)

# Makes the precompiled-header target NAME from the headers in the list
# variable HEADERS (the libraries after them supply their include folders and
# definitions). Nothing when the build goes without precompiled headers.
function(coaster_precompiled_headers name headers)
  if(NOT COASTER_PRECOMPILED_HEADERS OR TARGET ${name})
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/${name}.cpp)
  file(WRITE ${source} "// The precompiled headers' own translation unit.\n")
  add_library(${name} OBJECT ${source})
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_compile_options(${name} PRIVATE ${coaster_warnings})
  target_link_libraries(${name} PRIVATE glm::glm ${ARGN})
  target_precompile_headers(${name} PRIVATE ${${headers}})
endfunction()

function(coaster_use_precompiled target name)
  get_target_property(type ${target} TYPE)
  if(NOT COASTER_PRECOMPILED_HEADERS OR type STREQUAL "MODULE_LIBRARY"
     OR type STREQUAL "SHARED_LIBRARY")
    return()
  endif()
  if(name STREQUAL "coaster_pch")
    coaster_precompiled_headers(coaster_pch coaster_common_headers)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${name})
endfunction()
