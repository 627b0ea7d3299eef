# The sound module: FFmpeg decodes and resamples files once; SDL2 plays the mixed blocks.
pkg_check_modules(AUDIO_FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
pkg_check_modules(AUDIO_SDL2 REQUIRED IMPORTED_TARGET sdl2)
# FFmpeg's headers only: engine/audio/FfmpegLibrary opens the libraries when the first sound is decoded.
target_include_directories(engine PRIVATE ${AUDIO_FFMPEG_INCLUDE_DIRS})
target_link_libraries(engine PRIVATE PkgConfig::AUDIO_SDL2)
