# The browser's text rasteriser has no browser in it: its tests run natively, on the system's
# Noto CJK font collection.
execute_process(COMMAND fc-match -f "%{file}" "Noto Sans CJK JP" OUTPUT_VARIABLE ER_TEST_FONT)
file(GLOB ER_WEB_NATIVE_TESTS CONFIGURE_DEPENDS tests/web/*.cpp)
if(ER_WEB_NATIVE_TESTS AND EXISTS "${ER_TEST_FONT}")
  add_executable(escaperoom_web_text_tests ${ER_WEB_NATIVE_TESTS} src/web/StbTextRaster.cpp)
  target_compile_options(escaperoom_web_text_tests PRIVATE ${ER_WARNINGS})
  target_include_directories(escaperoom_web_text_tests PRIVATE src)
  target_include_directories(escaperoom_web_text_tests SYSTEM PRIVATE /usr/include/stb)
  target_compile_definitions(escaperoom_web_text_tests PRIVATE
    ESCAPEROOM_FONT_REGULAR="${ER_TEST_FONT}" ESCAPEROOM_FONT_BOLD="${ER_TEST_FONT}")
  target_link_libraries(escaperoom_web_text_tests PRIVATE GTest::gtest_main)
  gtest_discover_tests(escaperoom_web_text_tests DISCOVERY_TIMEOUT 60)
endif()
