# The front end's drawing layer (paths from the repository root). Links: GLESv2 (GLFW, and EGL under it,
# are opened at run time, not linked). Uses the private stb include folder (longshot_thirdparty).
# LONGSHOT_GFX_CPU_SOURCES are the GL-free parts (meshes, fonts, text layout, billboards), which
# build and test without a window.
set(LONGSHOT_GFX_CPU_SOURCES
  app/gfx/mesh_data.cpp
  app/gfx/mesh_shapes.cpp
  app/gfx/mesh_nature.cpp
  app/gfx/mesh_water.cpp
  app/gfx/mesh_scenery.cpp
  app/gfx/mesh_library.cpp
  app/gfx/mesh_rifles.cpp
  app/gfx/font.cpp
  app/gfx/text_layout.cpp
  app/gfx/billboards.cpp
  app/gfx/particle_burst.cpp
  app/gfx/render_view.cpp
)
set(LONGSHOT_GFX_SOURCES
  ${LONGSHOT_GFX_CPU_SOURCES}
  app/gfx/shader.cpp
  app/gfx/gpu_mesh.cpp
  app/gfx/renderer3d.cpp
  app/gfx/ui_painter.cpp
  app/gfx/screenshot.cpp
)
set(LONGSHOT_GFX_LIBS GLESv2 ${CMAKE_DL_LIBS})  # GLFW is opened at run time: app/window/glfw_library.cpp
