# The browser build (emcmake): the game and the desktop's renderer sources with the platform layer
# of src/web/, linked to game.js + game.wasm + game.data, and the page around them, all in one
# folder (site/) that any static web server can serve. tools/web.sh builds and serves it.
find_program(ER_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(ER_SITE ${CMAKE_BINARY_DIR}/site)
set(ER_FONTS ${CMAKE_BINARY_DIR}/fonts)

# The engine's sequences hand over from one coroutine to the next with tail calls (a WebAssembly
# feature of every current browser). The toolchain's coroutines live in std::experimental, which
# it warns about; Coroutine.h covers that.
set(ER_WEB_FLAGS -mtail-call -Wno-deprecated-experimental-coroutine)
target_compile_options(escaperoom_host PRIVATE ${ER_WEB_FLAGS})
target_compile_options(escaperoom_game PRIVATE ${ER_WEB_FLAGS})

# The desktop sources that do not touch SDL: renderer, UI painting, pictures, simulated ads.
set(ER_SHARED_FRONTEND
  DesktopAds FrameRenderer FrameStats GlProgram Meshes NoiseTexture PointerQueue SceneRenderer
  StbImpl StepClock SurfaceLooks SurfacePatterns TapRipple TextCache UiPainter UiRenderer
  WorldTextPainter)
list(TRANSFORM ER_SHARED_FRONTEND PREPEND src/desktop/)
list(TRANSFORM ER_SHARED_FRONTEND APPEND .cpp)
file(GLOB ER_WEB_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)

# The Japanese font cut down to the characters of the scenes, pictures and sources.
file(GLOB_RECURSE ER_TEXT_SOURCES CONFIGURE_DEPENDS assets/*.json src/*.cpp src/*.h)
execute_process(COMMAND fc-match -f "%{file}" "Noto Sans CJK JP" OUTPUT_VARIABLE ER_FONT_Regular)
execute_process(COMMAND fc-match -f "%{file}" "Noto Sans CJK JP:bold" OUTPUT_VARIABLE ER_FONT_Bold)
if(NOT EXISTS "${ER_FONT_Regular}" OR NOT EXISTS "${ER_FONT_Bold}")
  message(FATAL_ERROR "no Noto Sans CJK JP font (tools/install-deps.sh installs fonts-noto-cjk)")
endif()
set(ER_FONT_FILES)
foreach(face Regular Bold)
  add_custom_command(OUTPUT ${ER_FONTS}/${face}.otf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ER_FONTS}
    COMMAND ${ER_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/font-subset.py "${ER_FONT_${face}}"
      ${ER_FONTS}/${face}.otf ${CMAKE_CURRENT_SOURCE_DIR}/assets ${CMAKE_CURRENT_SOURCE_DIR}/src
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/font-subset.py ${ER_TEXT_SOURCES}
    COMMENT "Cutting the ${face} face down to the game's characters")
  list(APPEND ER_FONT_FILES ${ER_FONTS}/${face}.otf)
endforeach()
add_custom_target(escaperoom_fonts DEPENDS ${ER_FONT_FILES})

add_executable(escaperoom_web ${ER_WEB_SOURCES} ${ER_SHARED_FRONTEND})
add_dependencies(escaperoom_web escaperoom_fonts)
target_compile_options(escaperoom_web PRIVATE ${ER_WARNINGS} ${ER_WEB_FLAGS})
target_include_directories(escaperoom_web PRIVATE ${ER_LAYERS}/frontends)
target_include_directories(escaperoom_web SYSTEM PRIVATE /usr/include/stb)
# (the LINK_LIBRARY feature of CMake does not know emscripten's linker)
target_link_libraries(escaperoom_web PRIVATE
  -Wl,--whole-archive escaperoom_game escaperoom_host -Wl,--no-whole-archive)
set(ER_WEB_JS src/web/shell.js src/web/page.js src/web/sound.js)
list(TRANSFORM ER_WEB_JS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
set_target_properties(escaperoom_web PROPERTIES
  OUTPUT_NAME game SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ER_SITE}
  LINK_DEPENDS "${ER_WEB_JS};${ER_FONT_FILES}")
target_link_options(escaperoom_web PRIVATE -mtail-call
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_web_back,_web_locate,_web_field,_web_time,_web_frames,_web_shown,_web_ad,_web_cameras,_web_frame_stats
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,ccall -lidbfs.js
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/src/web/shell.js"
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/src/web/page.js"
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/src/web/sound.js"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${ER_FONTS}@/fonts")
add_custom_command(TARGET escaperoom_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/src/web/index.html ${ER_SITE}/index.html)
