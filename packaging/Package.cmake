# The install layout (cmake --install) and the packages built from it (make package: a .deb
# for Debian and a .tar.gz that can be unpacked and run anywhere). Every path is relative to
# the prefix, and the program finds its content from its own place, so both are relocatable.

set(MW_APP_ID org.marlowind.Marlowind)
set(MW_HOMEPAGE "https://marlowind.org/" CACHE STRING "The game's home page (AppStream, the .deb)")
set(MW_SCREENSHOT_URL "${MW_HOMEPAGE}screenshots" CACHE STRING "Where the docs/ screenshots are published")
set(MW_MAINTAINER "The Marlowind developers <developers@marlowind.org>" CACHE STRING "The .deb's maintainer")
set(MW_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression of the game's licence")
set(MW_RELEASE_DATE "2027-01-02")

# The package version: the project's, plus how far past the last tag this commit is.
set(MW_PACKAGE_VERSION ${PROJECT_VERSION})
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} describe --tags --long --always
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE mw_describe
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(mw_describe MATCHES "-([0-9]+)-g([0-9a-f]+)$")
        if(NOT CMAKE_MATCH_1 EQUAL 0)
            set(MW_PACKAGE_VERSION "${PROJECT_VERSION}+${CMAKE_MATCH_1}.g${CMAKE_MATCH_2}")
        endif()
    elseif(mw_describe MATCHES "^[0-9a-f]+$")  # no tag yet: count the commits instead
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE mw_count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        set(MW_PACKAGE_VERSION "${PROJECT_VERSION}+git${mw_count}.g${mw_describe}")
    endif()
endif()

# Debian keeps games in /usr/games: the .deb sets MW_INSTALL_BINDIR (see CPackOptions.cmake).
# It is as deep as bin/, so the program's relative paths to its content and module still hold.
install(CODE "if(NOT DEFINED MW_INSTALL_BINDIR)\n  set(MW_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})\nendif()")
install(TARGETS marlowind RUNTIME DESTINATION \${MW_INSTALL_BINDIR})
# What Debian's own builds add: every symbol bound at start, so the tables can be read-only.
target_link_options(marlowind PRIVATE -Wl,-z,relro,-z,now)
target_link_options(marlowind_mixer PRIVATE -Wl,-z,relro,-z,now)
# Not straight under lib/, where Debian's packaging would run ldconfig for a private module.
install(TARGETS marlowind_mixer LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/games/marlowind)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/marlowind)
# The two fonts are byte for byte Debian's own: the .deb links to the system's copies (and
# depends on their packages) instead of shipping them twice; the archive keeps its own.
set(mw_fonts_code [[
if(MW_SYSTEM_FONTS)
    foreach(font dejavu/DejaVuSans.ttf comfortaa/Comfortaa-Bold.ttf)
        get_filename_component(name ${font} NAME)
        set(ours "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@MW_FONT_DIR@/${name}")
        # Relative, as Debian wants links inside /usr to be.
        file(RELATIVE_PATH link "${CMAKE_INSTALL_PREFIX}/@MW_FONT_DIR@" /usr/share/fonts/truetype/${font})
        file(REMOVE ${ours})
        file(CREATE_LINK ${link} ${ours} SYMBOLIC)
    endforeach()
endif()
]])
string(REPLACE "@MW_FONT_DIR@" "${CMAKE_INSTALL_DATADIR}/marlowind/fonts" mw_fonts_code "${mw_fonts_code}")
install(CODE "${mw_fonts_code}")
install(FILES packaging/${MW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256 512)
    install(FILES packaging/icons/${size}.png RENAME ${MW_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file(packaging/${MW_APP_ID}.metainfo.xml.in ${MW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${MW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the manual and the changelog compressed, reproducibly (-n: no time stamp).
foreach(doc marlowind.6 changelog)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
                       COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/${doc} > ${CMAKE_BINARY_DIR}/${doc}.gz
                       DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${doc} VERBATIM)
    list(APPEND mw_docs ${CMAKE_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(mw_packaging_docs ALL DEPENDS ${mw_docs})
install(FILES ${CMAKE_BINARY_DIR}/marlowind.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME marlowind)
set(CPACK_PACKAGE_VERSION ${MW_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Marlowind developers")
set(CPACK_PACKAGE_CONTACT ${MW_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "seagull game: walk and fly through the nest, beach and sea")
set(CPACK_PACKAGE_DESCRIPTION "Marlowind is a 3D game in which you are a seagull. The gull waddles and
flies through the career levels, from the nest to the beach and out to sea,
and through a free mode; a fun mode on the main menu holds short activities.
Coins buy skins and gadgets, and the game takes screenshots that can be
shared.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME marlowind-${MW_PACKAGE_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MW_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2 is opened at run time by the window and libcurl by the first HTTP request, so
# dpkg-shlibdeps cannot see them from the program; Mesa's drivers draw when there is no GPU
# driver of the system's own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libcurl4 | libcurl4t64, fonts-dejavu-core, fonts-comfortaa")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
configure_file(packaging/CPackOptions.cmake.in CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackOptions.cmake)
include(CPack)

# The package check builds the packages from this tree (no compile of its own), so it runs in
# the default build only.
if(NOT MW_SANITIZE AND NOT MW_FUZZ)
    add_test(NAME package_check COMMAND ${PROJECT_SOURCE_DIR}/tests/package/check-package ${CMAKE_BINARY_DIR})
    set_tests_properties(package_check PROPERTIES TIMEOUT 300)
endif()
