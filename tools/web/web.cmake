# The browser build (emcmake, from tools/web/build.sh): the game alone,
# linked against the SDL2, zlib and FM cores that build.sh made with
# emscripten. The data set comes from a native build's game/ folder.
set(TORVANE_WEB_DEPS "" CACHE PATH "SDL2, zlib and the FM cores built for the browser")
set(TORVANE_WEB_DATA "" CACHE PATH "The data set, as a native build writes it")
if(NOT EXISTS "${TORVANE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "TORVANE_WEB_DEPS holds no libSDL2.a: build through tools/web/build.sh")
endif()
if(NOT EXISTS "${TORVANE_WEB_DATA}/TRV.DAT")
  message(FATAL_ERROR "TORVANE_WEB_DATA holds no data set: build through tools/web/build.sh")
endif()

# DOSBox's OPL core, as the native build has it.
add_library(dosbox_opl STATIC third_party/dosbox_opl/woodyopl.cpp third_party/dosbox_opl/dosbox_opl.cpp)
target_include_directories(dosbox_opl PUBLIC third_party/dosbox_opl ${TORVANE_WEB_DEPS}/include)
target_compile_options(dosbox_opl PRIVATE -O2 -w)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
# No X server in a browser.
list(FILTER GAME_SOURCES EXCLUDE REGEX "/window_x11\\.cpp$")
add_executable(torvane ${GAME_SOURCES})
set_target_properties(torvane PROPERTIES SUFFIX ".js")
target_include_directories(torvane PRIVATE src ${TORVANE_WEB_DEPS}/include
                           ${TORVANE_WEB_DEPS}/include/SDL2)
target_compile_definitions(torvane PRIVATE TORVANE_VERSION="${PROJECT_VERSION}"
                           TORVANE_DATA_FROM_BIN="game")
# The machine ends the program by throwing its halt.
target_compile_options(torvane PRIVATE -fexceptions)
target_link_libraries(torvane PRIVATE dosbox_opl ${TORVANE_WEB_DEPS}/lib/libSDL2.a
                      ${TORVANE_WEB_DEPS}/lib/libadplug-fm.a ${TORVANE_WEB_DEPS}/lib/libz.a)
set(WEB_EXPORTS _main,_TorvaneWebScreen,_TorvaneWebTicksRead)
target_link_options(torvane PRIVATE
  -fexceptions
  # The game waits in its own loops; the machine's waits hand the browser
  # its turn without turning them inside out.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sINVOKE_RUN=0
  -sENVIRONMENT=web -lidbfs.js
  "-sEXPORTED_FUNCTIONS=[${WEB_EXPORTS}]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,HEAPU8]"
  # SDL's audio needs these, and make would eat their dollar signs.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library_funcs.json
  --preload-file ${TORVANE_WEB_DATA}@/game)
