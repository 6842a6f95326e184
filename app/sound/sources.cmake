# The front end's sound layer (paths from the repository root). OpenAL is opened at run time, when the
# first player opens a device (app/sound/openal_player.cpp): only its headers are needed to build.
# LONGSHOT_SOUND_CPU_SOURCES (the synthesizer) need no audio library.
set(LONGSHOT_SOUND_CPU_SOURCES
  app/sound/synth.cpp
  app/sound/synth_weapons.cpp
  app/sound/synth_animals.cpp
  app/sound/synth_cries.cpp
  app/sound/synth_interface.cpp
)
set(LONGSHOT_SOUND_SOURCES
  ${LONGSHOT_SOUND_CPU_SOURCES}
  app/sound/openal_player.cpp
  app/sound/sound_backend.cpp
)
set(LONGSHOT_SOUND_LIBS ${CMAKE_DL_LIBS})
