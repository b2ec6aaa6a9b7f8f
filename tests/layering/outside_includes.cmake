# Outside libraries are included only by the target that wraps them.
#
# The include folders of links keep the project's own layers apart, but most
# outside headers sit on the compiler's default path (<sqlite3.h>, <SDL2/...>,
# <curl/...>), where no include folder can hide them; this reads every source
# of the game and its front ends for them instead.
#
#   cmake -DROOT=<tree> -P outside_includes.cmake
#
# Prints "FILE: <header> belongs to FOLDER" for each include out of place
# and fails when there is any.

if(NOT ROOT)
  message(FATAL_ERROR "outside_includes: give -DROOT=<source tree>")
endif()

# library header pattern (on the name between <> or "")   folder that wraps it
set(wrapped
  "^sqlite3\\.h$"                                          platform/store
  "^(bt[A-Z][A-Za-z]*\\.h|LinearMath/|Bullet[A-Za-z]*/|bullet/)" platform/physics
  "^(SDL2/|SDL\\.h$|SDL_)"                                 app/window
  "^(GL/|GLES[0-9]*/|KHR/)"                                app/window
  "^stb/stb_image\\.h$"                                     platform/net
  "^turbojpeg\\.h$"                                         platform/net
  "^stb(/stb_(truetype|image_write)|_)"                      app/window
  "^curl/"                                                 platform/net
  "^pugixml\\.hpp$"                                        platform/xml
)
# Where the project's own code lives; tests and benchmarks may reach past the
# layers to check them and are not read.
set(code_folders platform state level ride menus promo social scenes app)

set(misplaced "")
foreach(folder ${code_folders})
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  list(SORT sources)
  foreach(source ${sources})
    file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(header ${CMAKE_MATCH_1})
      list(LENGTH wrapped length)
      math(EXPR last "${length} - 1")
      foreach(index RANGE 0 ${last} 2)
        math(EXPR owner_index "${index} + 1")
        list(GET wrapped ${index} pattern)
        list(GET wrapped ${owner_index} owner)
        string(FIND "${source}" "${owner}/" at)
        if(header MATCHES "${pattern}" AND NOT at EQUAL 0)
          list(APPEND misplaced "${source}: <${header}> belongs to ${owner}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(misplaced)
  list(JOIN misplaced "\n" report)
  message("${report}")
  message(FATAL_ERROR "outside libraries included outside the target that wraps them")
endif()
message("outside libraries included only where they are wrapped")
