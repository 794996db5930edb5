# The libraries of the browser build, as scripts/build-web leaves them in NP_WEB_DEPS, under
# the target names the desktop build gets from pkg-config.
if(NOT NP_WEB_DEPS)
  message(FATAL_ERROR "the browser build needs -DNP_WEB_DEPS=<prefix>; scripts/build-web sets it")
endif()
set(web_lib ${NP_WEB_DEPS}/lib)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${NP_WEB_DEPS}/include/SDL2 ${NP_WEB_DEPS}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2.a)

add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE3 SYSTEM INTERFACE ${NP_WEB_DEPS}/include)
target_link_libraries(PkgConfig::SQLITE3 INTERFACE ${web_lib}/libsqlite3.a)

set(PICOJSON_INCLUDE_DIR ${NP_WEB_DEPS}/include)
set(PUGIXML_INCLUDE_DIR ${NP_WEB_DEPS}/include)
set(PUGIXML_LIBRARY ${web_lib}/libpugixml.a)

# One thread in a page; nothing to link for it.
add_library(Threads::Threads INTERFACE IMPORTED)

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# clang warns where a class's own init(...) hides the base's init(); the game's factories
# mean exactly that, and g++ (the desktop's compiler) agrees.
add_compile_options(-Wno-overloaded-virtual)

# emcc's optimizer runs on node, which does not search Debian's node modules by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The screens are linked whole (their registrations are kept); wasm-ld knows the flags, the
# platform file does not say so.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
