# Jumbo builds (-DCMAKE_UNITY_BUILD=ON, what ./test and the scripts' own builds use): CMake compiles the
# sources of each target eight at a time as one translation unit (CMake's generated Unity/unity_N
# files), so the headers every file includes, nlohmann-json above all, are parsed, and their inline
# functions instrumented and compiled, once a batch instead of once a file: under the sanitizers a
# batch takes about 40% of the time its eight files take one by one.
#
# A file of a batch sees the file-local names (anonymous namespace, static) of the files before it. The
# files below keep a translation unit of their own because a file-local helper or type of theirs has
# the same name as one in another file of the same target. A "redefinition of" error in a Unity/unity_N
# file means a new pair: rename one of the two, or add the file to this list.
set(_longshot_own_unit
  app/bot/bot.cpp
  game/hud/result_panels.cpp
  game/menu/main_menu_unlocks.cpp
  game/menu/weapon_selection.cpp
  game/services/daily_rewards.cpp
  game/services/rewarded_interstital_manager.cpp
  game/services/petrel_manager.cpp
  platform/physics/physics_queries.cpp
  platform/physics/physics_step.cpp)
# Source file properties belong to the folder whose targets use them: the top (the engine and the game),
# app/ (the front end's libraries) and tests/app/.
set(_longshot_unit_dirs ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/app)
if(LONGSHOT_TESTS)
  list(APPEND _longshot_own_unit
    tests/app/gfx/renderer_gl_test.cpp
    tests/app/scene_view/hud_layout_test.cpp
    tests/app/scene_view/rifle_looks_test.cpp)
  list(APPEND _longshot_unit_dirs ${CMAKE_SOURCE_DIR}/tests/app)
endif()
list(TRANSFORM _longshot_own_unit PREPEND ${CMAKE_SOURCE_DIR}/)
set_source_files_properties(${_longshot_own_unit} DIRECTORY ${_longshot_unit_dirs}
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
