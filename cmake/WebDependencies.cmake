# The browser build's libraries, prebuilt by scripts/web-deps.sh into SINKHOLE_WEB_DEPS
# (a prefix with include/ and lib/). Defines the same targets and variables the
# desktop build gets from Debian's packages, so the layers link alike on both.
if(NOT SINKHOLE_WEB_DEPS OR NOT EXISTS "${SINKHOLE_WEB_DEPS}/include/SDL2")
  message(FATAL_ERROR "set SINKHOLE_WEB_DEPS to the prefix scripts/web-deps.sh prints (make web does)")
endif()
# Emscripten's toolchain searches inside its own sysroot only (whose SDL2 is the downloading
# port): the prefix goes first among the roots.
list(PREPEND CMAKE_FIND_ROOT_PATH "${SINKHOLE_WEB_DEPS}")

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# SDL2_image reads and writes PNG with the stb decoder and miniz encoder built into it;
# its config file asks for libpng all the same.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# The static builds name their targets NAME::NAME-static.
foreach(lib SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(sinkhole_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${SINKHOLE_WEB_DEPS}/lib/${file}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${SINKHOLE_WEB_DEPS}/include")
endfunction()
function(sinkhole_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SINKHOLE_WEB_DEPS}/include")
endfunction()

sinkhole_web_library(SQLite::SQLite3 libsqlite3.a)
sinkhole_web_library(PkgConfig::GLU libGLU.a)  # only the tessellator
sinkhole_web_headers(PkgConfig::EPOXY)  # WebGL2 comes from emscripten itself (GLES3/gl3.h)
sinkhole_web_headers(glm::glm)
sinkhole_web_headers(nlohmann_json::nlohmann_json)
set(TWEENY_INCLUDE_DIR "${SINKHOLE_WEB_DEPS}/include")
set(BULLET_INCLUDE_DIRS "${SINKHOLE_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES "${SINKHOLE_WEB_DEPS}/lib/libBulletDynamics.a" "${SINKHOLE_WEB_DEPS}/lib/libBulletCollision.a"
                     "${SINKHOLE_WEB_DEPS}/lib/libLinearMath.a")

# This emscripten's libc++ keeps the coroutine library under std::experimental, and its clang
# warns that it will stop looking there.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/packaging/web/include)
set(SINKHOLE_WEB_WARNINGS -Wno-deprecated-experimental-coroutine)
# Its clang takes a routine that starts itself anew (a coroutine, which returns at its first
# wait) for endless recursion.
list(APPEND SINKHOLE_WEB_WARNINGS -Wno-infinite-recursion)
# ... and libc++ lacks std::bit_cast.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/packaging/web/include/web_compat.h")

# The game throws and catches content errors: C++ exceptions on in every object and at the link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
