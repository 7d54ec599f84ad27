# The header-only libraries of the system for the browser build. The compiler for the browser has
# its own system folder, so the Debian headers are offered through a folder of links that holds
# only them (never the whole /usr/include).
set(ER_WEB_INCLUDE ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${ER_WEB_INCLUDE})
foreach(lib nlohmann glm)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing (tools/install-deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${ER_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${ER_WEB_INCLUDE})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${ER_WEB_INCLUDE})
