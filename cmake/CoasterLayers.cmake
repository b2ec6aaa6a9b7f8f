# The layers of the build and the headers each of them may see.
#
# A layer is a static library made of every .cpp under some folders of the
# tree. Includes are root-relative everywhere ("platform/core/World.h"), but no
# target searches the source tree itself: each layer gets two folders of links
# in the build tree,
#   include/<layer>/own     its own folders, whole (what its own code sees), and
#   include/<layer>/public  every .h of its folders except those under a folder
#                           named internal/ (what the layers that link it see).
# A target's include path is its own folder plus the public folders of the
# layers it links, so an include against the direction of the layers, or into
# another module's internal/ headers, does not compile.
#
# The public folders hold one link per header, so a header added later needs a
# configure; the globs below are CONFIGURE_DEPENDS, so the next build does it.

set(COASTER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# Links <folder> (relative to the project root) whole into <root>.
function(coaster_view_folder root folder)
  set(source ${PROJECT_SOURCE_DIR}/${folder})
  if(NOT IS_DIRECTORY ${source})
    return()  # not written yet; its first file reconfigures through the globs
  endif()
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${source} ${root}/${folder} SYMBOLIC)
endfunction()

# Links every header of <folder> that is not under an internal/ folder into
# <root>, one link a file.
function(coaster_view_public_headers root folder)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    if(header MATCHES "(^|/)internal/")
      continue()
    endif()
    get_filename_component(parent ${root}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  endforeach()
endfunction()

# coaster_layer(<target> FOLDERS <folder>... [DEPENDS <layer>...]
#               [PRIVATE_LIBS <library>...] [TESTED_AS <layer>] [EXCLUDE_FROM_ALL])
#
# DEPENDS are the layers this one builds on; they are linked PUBLIC, so the
# layers above see them too. PRIVATE_LIBS are the outside libraries this layer
# wraps: its own code includes and links them, the layers above only link them.
# TESTED_AS names the layer a test folder mirroring one of these folders links
# (default: this one).
function(coaster_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EXCLUDE_FROM_ALL" "TESTED_AS"
                        "FOLDERS;DEPENDS;PRIVATE_LIBS")
  set(sources "")
  foreach(folder ${arg_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(SORT sources)
  if(NOT sources)
    # A layer that has no code yet still links like one that has.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  set(exclude "")
  if(arg_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_library(${name} STATIC ${exclude} ${sources})
  coaster_defaults(${name})

  # Made anew at every configure, so a header moved or removed leaves no link.
  set(own ${COASTER_INCLUDE_ROOT}/${name}/own)
  set(public ${COASTER_INCLUDE_ROOT}/${name}/public)
  file(REMOVE_RECURSE ${COASTER_INCLUDE_ROOT}/${name})
  file(MAKE_DIRECTORY ${own} ${public})
  foreach(folder ${arg_FOLDERS})
    coaster_view_folder(${own} ${folder})
    coaster_view_public_headers(${public} ${folder})
  endforeach()
  target_include_directories(${name} PRIVATE ${own} INTERFACE ${public})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_LIBS})
  set_target_properties(${name} PROPERTIES COASTER_OWN_VIEWS ${own})

  if(NOT arg_TESTED_AS)
    set(arg_TESTED_AS ${name})
  endif()
  foreach(folder ${arg_FOLDERS})
    set_property(GLOBAL APPEND PROPERTY COASTER_LAYER_FOLDERS "${folder}=${arg_TESTED_AS}")
  endforeach()
endfunction()

# The layer whose folder is <folder> or holds it: "platform/core" and
# "platform/core/sub" give the engine, "promo" the game. Empty when none does.
function(coaster_layer_of_folder folder out)
  get_property(entries GLOBAL PROPERTY COASTER_LAYER_FOLDERS)
  set(found "")
  foreach(entry ${entries})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 layer_folder)
    list(GET pair 1 layer)
    string(FIND "${folder}/" "${layer_folder}/" at)
    if(at EQUAL 0)
      set(found ${layer})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Looks <key> up in a two-column <table> (a list read in pairs): every value
# given for it, in order.
function(coaster_table_lookup table key out)
  set(values "")
  list(LENGTH ${table} length)
  math(EXPR last "${length} - 1")
  foreach(index RANGE 0 ${last} 2)
    list(GET ${table} ${index} row_key)
    if(row_key STREQUAL key)
      math(EXPR value_index "${index} + 1")
      list(GET ${table} ${value_index} value)
      list(APPEND values ${value})
    endif()
  endforeach()
  set(${out} ${values} PARENT_SCOPE)
endfunction()

# Gives <target> the sight of <layer>'s own code: its own folders whole, and
# through the link the public headers of everything it builds on. Tests use
# it, so a test beside the code may reach that code's internal/ headers.
function(coaster_sees_as target layer)
  get_target_property(views ${layer} COASTER_OWN_VIEWS)
  target_include_directories(${target} PRIVATE ${views})
  target_link_libraries(${target} PRIVATE ${layer})
endfunction()

# The engine: platform/, one library per module. Each module sees only itself
# and the modules it DEPENDS on; `coaster_platform` is all of them together,
# the layer the game links.
#
# coaster_engine_module(<name> FOLDERS <folder>... [DEPENDS <module>...]
#                       [PRIVATE_LIBS <library>...])  -> coaster_platform_<name>
#
# A module whose folders are not there yet is left out, so one can be declared
# before its code lands.
function(coaster_engine_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;DEPENDS;PRIVATE_LIBS")
  set_property(GLOBAL APPEND PROPERTY COASTER_ENGINE_FOLDERS ${arg_FOLDERS})
  set(present FALSE)
  foreach(folder ${arg_FOLDERS})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
      set(present TRUE)
    endif()
  endforeach()
  if(NOT present)
    return()
  endif()
  list(TRANSFORM arg_DEPENDS PREPEND coaster_platform_)
  coaster_layer(coaster_platform_${name} FOLDERS ${arg_FOLDERS} DEPENDS ${arg_DEPENDS}
                PRIVATE_LIBS ${arg_PRIVATE_LIBS} TESTED_AS coaster_platform)
  set_property(GLOBAL APPEND PROPERTY COASTER_ENGINE_MODULES coaster_platform_${name})
endfunction()

# Closes the engine: every folder of platform/ that no module claimed becomes a
# module of its own over the core (a new platform/<folder> needs no line here
# unless it builds on more than the core or wraps a library), then
# `coaster_platform` gathers them all.
function(coaster_engine_layer)
  get_property(claimed GLOBAL PROPERTY COASTER_ENGINE_FOLDERS)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/platform/*)
  list(SORT entries)
  foreach(folder ${entries})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} AND NOT folder IN_LIST claimed)
      get_filename_component(name ${folder} NAME)
      coaster_engine_module(${name} FOLDERS ${folder} DEPENDS core)
    endif()
  endforeach()

  get_property(modules GLOBAL PROPERTY COASTER_ENGINE_MODULES)
  add_library(coaster_platform INTERFACE)
  target_link_libraries(coaster_platform INTERFACE ${modules})
  set(views "")
  foreach(module ${modules})
    get_target_property(view ${module} COASTER_OWN_VIEWS)
    list(APPEND views ${view})
  endforeach()
  set_target_properties(coaster_platform PROPERTIES COASTER_OWN_VIEWS "${views}")
endfunction()
