# Compiler settings shared by every target of the project's own code.
function(coaster_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough -Werror
    # GCC 12 reports overlapping copies inside std::string concatenation at -O3
    # that cannot happen (a known false positive of that release).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# A static library made of every .cpp under the given folders (relative to the
# project root). New files are picked up at the next build, so modules grow
# without editing this list. The project root is the include root:
# #include "platform/core/World.h".
function(coaster_glob_library name)
  set(sources "")
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(SORT sources)
  if(NOT sources)
    # A module that has no code yet still links like one that has.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  coaster_defaults(${name})
endfunction()
