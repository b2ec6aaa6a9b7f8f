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
