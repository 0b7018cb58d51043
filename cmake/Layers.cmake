# The layers and what each may include: the one table the build's layer checks and scripts/check read.
#
# A row is "name  folder  allowed...": the folder is from the repository root and a layer always
# includes its own. An allowed entry is either another row's name, which brings that row's folder and
# everything it allows (so a row lists its direct dependencies, as the CMake DEPS do), or a path
# prefix: a folder ("engine") or a single header ("engine/core/Log.h", an exception named with its
# reason). Only includes whose path starts with one of DC_PROJECT_FOLDERS are looked at, in both
# forms ("..." and <...>); system and outside headers pass. A row whose folder does not exist is
# skipped.
#
# A library opts in with one call after its add_library, in its CMakeLists.txt:
#     dc_layer_check(<target>)                  the row named like the target
#     dc_layer_check(<target> LAYER <row>)      another row
# The build then checks that layer's sources on every build, and configuring fails when the table
# and the target's links disagree (a linked layer the row does not allow, or an allowed row's
# library the target does not link).

set(DC_PROJECT_FOLDERS engine game sdk ump tools tests app bench fuzz)

set(DC_LAYERS
  # name           folder            allowed
  # engine/math reports bad keys through core's Log, which needs nothing of math's.
  "engine_math     engine/math       engine/core/Log.h"
  "engine_core     engine/core       engine_math"
  "engine_prefs    engine/prefs      engine_core"
  "engine_content  engine/content    engine_core"
  "engine_tween    engine/tween      engine_core"
  "engine_physics  engine/physics    engine_core engine_content"
  "engine_render   engine/render     engine_core engine_content"
  "engine_anim     engine/anim       engine_core engine_content engine_render"
  # UIPressFilter.h is header-only on purpose: the caller, which has both, links physics.
  "engine_ui       engine/ui         engine_core engine_content engine_render engine_tween engine_anim
                                     engine/physics/PhysicsWorld.h"
  "engine_audio    engine/audio      engine_core engine_content"
  "engine_net      engine/net        engine_core"
  "engine_services engine/services   engine_core engine_content engine_net"
  "engine_app      engine/app        engine_core engine_content engine_prefs engine_tween engine_physics
                                     engine_anim engine_render engine_ui engine_audio engine_net
                                     engine_services"
  "sdk             sdk               engine"
  "ump             ump               sdk"
  "game_core       game/core         engine sdk"
  "game_gameplay   game/gameplay     game_core"
  "game_ui         game/ui           game_gameplay ump"
  "game_app        game/app          game_ui"
  # The SDK's and the consent gate's tests see their own layers only.
  "test_sdk        tests/sdk         sdk tests/support"
  "test_ump        tests/ump         ump tests/support"
)

# Sets <out_dir> to the row's folder (empty for no such row) and <out_entries> to its allowed entries.
function(dc_layer_row name out_dir out_entries)
  set(dir "")
  set(entries "")
  foreach(row IN LISTS DC_LAYERS)
    string(REGEX REPLACE "[ \t\r\n]+" ";" fields "${row}")
    list(GET fields 0 row_name)
    if(row_name STREQUAL name)
      list(GET fields 1 dir)
      list(SUBLIST fields 2 -1 entries)
      break()
    endif()
  endforeach()
  set(${out_dir} "${dir}" PARENT_SCOPE)
  set(${out_entries} "${entries}" PARENT_SCOPE)
endfunction()

# Sets <out> to every path prefix the layer may include: its folder, its path entries, and those of
# the rows it names, followed to the end.
function(dc_layer_allowed name out)
  set(todo ${name})
  set(seen "")
  set(allowed "")
  while(todo)
    list(POP_FRONT todo row)
    if(row IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${row})
    dc_layer_row(${row} dir entries)
    list(APPEND allowed ${dir})
    foreach(entry IN LISTS entries)
      dc_layer_row(${entry} entry_dir unused)
      if(entry_dir)
        list(APPEND todo ${entry})
      else()
        list(APPEND allowed ${entry})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES allowed)
  set(${out} "${allowed}" PARENT_SCOPE)
endfunction()

# True in <out> when <path> is a listed prefix itself or lies under one of them.
function(dc_layer_path_allowed path prefixes out)
  foreach(p IN LISTS prefixes)
    string(LENGTH "${p}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(path STREQUAL p OR head STREQUAL "${p}/")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()
