# The front end reaches the game's own code through one seam, app/boot.h: no other file under app/ may
# include a game/ header (the rest of app/ sees only the engine layer).
# cmake -DROOT=<repository> -P app_reaches_game_only_through_boot.cmake
file(GLOB_RECURSE _sources RELATIVE "${ROOT}" "${ROOT}/app/*.h" "${ROOT}/app/*.cpp")
set(_offenders "")
foreach(_file IN LISTS _sources)
  if(NOT _file STREQUAL "app/boot.cpp")
    file(STRINGS "${ROOT}/${_file}" _hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/")
    if(_hits)
      list(APPEND _offenders "${_file}")
    endif()
  endif()
endforeach()
if(_offenders)
  list(JOIN _offenders "\n  " _list)
  message(FATAL_ERROR "these front-end files include game/ headers; reach the game through app/boot.h:\n  ${_list}")
endif()
