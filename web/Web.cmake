# The browser build (emcmake; tools/setup-web builds the libraries and writes build/web-deps.cmake).
# The same sources as the desktop, with the few platform files that differ swapped for their
# *Web.cpp twins; everything links into one page script and its .wasm.
if(NOT MW_WEB_LIBS)
    message(FATAL_ERROR "MW_WEB_LIBS is not set: run tools/setup-web and configure with -C build/web-deps.cmake")
endif()

set(MW_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
# Threads: the scene reader and the save writer run on their own, as on the desktop.
# Tail calls: the compiler resumes one coroutine from another with one (symmetric transfer).
set(MW_WEB_FLAGS -pthread -fexceptions -mtail-call)

file(GLOB_RECURSE MW_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
# Desktop-only files, each with a web twin (or none needed) beside it.
list(FILTER MW_SOURCES EXCLUDE REGEX
     ".*/src/app/(main|SdlApi|WindowRun)\\.cpp$|.*/src/platform/net/Http\\.cpp$|.*/src/platform/device/ShareSheet\\.cpp$|.*/src/platform/audio/MixerModule\\.cpp$")
list(FILTER MW_SOURCES EXCLUDE REGEX ".*Web\\.cpp$")
file(GLOB MW_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*/*Web.cpp ${PROJECT_SOURCE_DIR}/src/*/*/*Web.cpp)

set(L ${MW_WEB_LIBS})
add_executable(marlowind ${MW_SOURCES} ${MW_WEB_SOURCES})
target_include_directories(marlowind PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_include_directories(marlowind SYSTEM PRIVATE ${PROJECT_SOURCE_DIR}/web/include ${L}/include ${L}/include/SDL2
                           ${L}/include/bullet ${L}/include/imgui ${L}/system-headers ${L}/system-headers/stb)
target_compile_options(marlowind PRIVATE ${MW_WARNINGS} ${MW_WEB_FLAGS}
    "SHELL:-include ${PROJECT_SOURCE_DIR}/web/include/mw-web-compat.h")
target_compile_definitions(marlowind PRIVATE MW_SOURCE_CONTENT_DIR="/content" MW_CONTENT_DIR_FROM_BIN="../share/marlowind"
                           MW_MODULE_DIR_FROM_BIN="." GLM_FORCE_SILENT_WARNINGS FMT_HEADER_ONLY)
# CLI11 is header-only: Debian's headers, copied so the page build sees only them of /usr/include.
file(COPY /usr/include/CLI DESTINATION ${CMAKE_BINARY_DIR}/cli11-include)
target_include_directories(marlowind SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/cli11-include)
target_link_libraries(marlowind PRIVATE
    ${L}/lib/libSDL2_mixer.a ${L}/lib/libSDL2.a ${L}/lib/libBulletDynamics.a ${L}/lib/libBulletCollision.a
    ${L}/lib/libLinearMath.a ${L}/lib/libsqlite3.a ${L}/lib/libimgui.a ${L}/lib/libpng16.a ${L}/lib/libjpeg.a
    ${L}/lib/libvorbisfile.a ${L}/lib/libvorbis.a ${L}/lib/libogg.a ${L}/lib/libz.a)

set(MW_WEB_OUT ${PROJECT_SOURCE_DIR}/build/web)
# The content is packed once beside the page (marlowind.data) and loaded before main() runs.
target_link_options(marlowind PRIVATE ${MW_WEB_FLAGS}
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
    -Wno-pthreads-mem-growth -sPTHREAD_POOL_SIZE=8 -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web,worker
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString] -sEXIT_RUNTIME=0 -Wl,--wrap=dlopen
    # JS helpers SDL2's audio calls (a file: their names start with $, which shells eat).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content")
set_target_properties(marlowind PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${MW_WEB_OUT}
                                           LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js)

# The page and its offline pieces, copied beside the program on every build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET marlowind POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html
            ${PROJECT_SOURCE_DIR}/web/page.js ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${MW_WEB_OUT}/
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/web/icons ${MW_WEB_OUT}/icons
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/stamp-sw.py ${PROJECT_SOURCE_DIR}/web/sw.js ${MW_WEB_OUT}
    VERBATIM)
