# Private include folder for header-only libraries: ${CMAKE_BINARY_DIR}/thirdparty/include holds symlinks
# to exactly the headers we use, so no build ever needs -I/usr/include.
set(LONGSHOT_THIRDPARTY_INCLUDE ${CMAKE_BINARY_DIR}/thirdparty/include)
file(MAKE_DIRECTORY ${LONGSHOT_THIRDPARTY_INCLUDE})

function(longshot_link_header_dir name candidates)
  foreach(c ${candidates})
    if(EXISTS ${c})
      file(CREATE_LINK ${c} ${LONGSHOT_THIRDPARTY_INCLUDE}/${name} SYMBOLIC)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "Missing header folder '${name}' (looked in: ${candidates}); run ./test or ./play to install it")
endfunction()

longshot_link_header_dir(nlohmann "/usr/include/nlohmann")
longshot_link_header_dir(stb "/usr/include/stb")

add_library(longshot_thirdparty INTERFACE)
target_include_directories(longshot_thirdparty SYSTEM INTERFACE ${LONGSHOT_THIRDPARTY_INCLUDE})
