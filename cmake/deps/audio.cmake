# The sound module: FFmpeg decodes and resamples files once; SDL2 plays the mixed blocks.
pkg_check_modules(AUDIO_FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
pkg_check_modules(AUDIO_SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Headers only: engine/audio/FfmpegLibrary opens FFmpeg when the first sound is decoded, and
# engine/base/SdlLibrary opens SDL2 when the audio device is first asked for.
target_include_directories(engine PRIVATE ${AUDIO_FFMPEG_INCLUDE_DIRS})
target_include_directories(engine PRIVATE ${AUDIO_SDL2_INCLUDE_DIRS})
