# The benchmark programs of each subsystem, listed in <name>.cmake files beside this one.
foreach(part engine physics tween herd prefs ui)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${part}.cmake)
    include(${CMAKE_CURRENT_SOURCE_DIR}/${part}.cmake)
  endif()
endforeach()
