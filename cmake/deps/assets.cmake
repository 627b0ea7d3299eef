# The asset tool and the `assets` target that makes every generated resource into one shared
# resource root, build/res, whatever the preset. The tool skips the work when its sources and
# inputs are unchanged, so a second preset only checks; its depfile lists every input it read.
# The root's key file is an output too, so removing build/res makes the next build remake it.
pkg_check_modules(ASSETS_FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(JPEG REQUIRED)
find_program(MARIVEL_FFMPEG ffmpeg REQUIRED)

file(GLOB MARIVEL_ASSETTOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assettool/*.cpp)
file(GLOB MARIVEL_ASSETTOOL_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assettool/*.h)
add_executable(marivel_assets ${MARIVEL_ASSETTOOL_SOURCES})
target_include_directories(marivel_assets PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(marivel_assets PRIVATE PkgConfig::ASSETS_FLUIDSYNTH PNG::PNG JPEG::JPEG Freetype::Freetype
                      Threads::Threads)

set(MARIVEL_RES_ROOT ${CMAKE_SOURCE_DIR}/build/res)
set(MARIVEL_NODE_MODULES ${CMAKE_SOURCE_DIR}/node_modules)
if(NOT EXISTS ${MARIVEL_NODE_MODULES}/source-sans-pro/TTF/SourceSansPro-Bold.ttf)
  message(FATAL_ERROR "node_modules/source-sans-pro is missing: run scripts/setup (it runs npm ci)")
endif()

set(_assets_recipe_args)
foreach(src ${MARIVEL_ASSETTOOL_SOURCES} ${MARIVEL_ASSETTOOL_HEADERS} ${CMAKE_SOURCE_DIR}/core/game/NoteAlphabet.h)
  list(APPEND _assets_recipe_args --recipe-source ${src})
endforeach()

set(MARIVEL_ASSETS_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(
  OUTPUT ${MARIVEL_ASSETS_STAMP} ${MARIVEL_RES_ROOT}/.marivel-assets.key
  COMMAND marivel_assets --out ${MARIVEL_RES_ROOT} --node-modules ${MARIVEL_NODE_MODULES}
          --repository ${CMAKE_SOURCE_DIR}
          --system-fonts /usr/share/fonts/truetype --soundfont /usr/share/sounds/sf2/TimGM6mb.sf2
          --ffmpeg ${MARIVEL_FFMPEG} --jobs 8 ${_assets_recipe_args}
          --depfile ${CMAKE_BINARY_DIR}/assets.d --stamp ${MARIVEL_ASSETS_STAMP}
  DEPENDS marivel_assets
  DEPFILE ${CMAKE_BINARY_DIR}/assets.d
  COMMENT "Making the resources in build/res"
  VERBATIM)
add_custom_target(assets ALL DEPENDS ${MARIVEL_ASSETS_STAMP})

# The game reads build/res, so building only `marivel` (as ./run does) makes the resources too;
# deferred because the game's target is declared after this file is included.
cmake_language(DEFER CALL add_dependencies marivel assets)
