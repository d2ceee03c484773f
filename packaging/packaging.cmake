# SPDX-License-Identifier: GPL-3.0-or-later
# Installation of the window program as a desktop application, and its
# Debian package:
#   cmake --install build              (prefix /usr/local unless told otherwise)
#   cd build && cpack -G DEB           (lumivex_<version>-<revision>_<arch>.deb, prefix /usr)
if(NOT TARGET lumivex)
  return()
endif()

include(GNUInstallDirs)

set(LUMIVEX_APP_ID io.github.lumivex.Lumivex)
set(LUMIVEX_SCREENSHOT_URL
    "https://raw.githubusercontent.com/lumivex/Lumivex/main/docs/screenshot.png"
    CACHE STRING "Published address of docs/screenshot.png, named in the AppStream metainfo")
set(LUMIVEX_PACKAGE_MAINTAINER "Lumivex maintainers <maintainers@lumivex.invalid>"
    CACHE STRING "Maintainer field of the Debian package: Name <address>")
set(LUMIVEX_HOMEPAGE_URL "https://github.com/lumivex/Lumivex"
    CACHE STRING "Published address of the project's home page, named in the metainfo and the copyright file")
set(LUMIVEX_DEVELOPER_NAME "Lumivex developers"
    CACHE STRING "Developer named in the metainfo and holder named in the copyright file")

configure_file(${CMAKE_CURRENT_LIST_DIR}/${LUMIVEX_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${LUMIVEX_APP_ID}.metainfo.xml @ONLY)
# The machine-readable copyright file allows no comment lines: the licence
# line at the top of the template is left out.
set(copyright_template ${CMAKE_CURRENT_LIST_DIR}/copyright.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright_template})
file(READ ${copyright_template} copyright_text)
string(REGEX REPLACE "^#[^\n]*\n" "" copyright_text "${copyright_text}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/copyright CONTENT "${copyright_text}" @ONLY)

install(TARGETS lumivex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${LUMIVEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${LUMIVEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${LUMIVEX_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumivex)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivex)
set(CPACK_PACKAGE_VERSION ${LUMIVEX_RELEASE})
set(CPACK_PACKAGE_CONTACT ${LUMIVEX_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "telescope calculator for amateur astronomers")
# CPack writes each line of the long description as one line of the control
# file, so the lines are kept short here.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Lumivex is a small desktop calculator for amateur astronomers. From the"
  "diameter and focal distance of a telescope's objective, an optional"
  "eyepiece and the observer's age class it derives the focal ratio, the"
  "normal, maximum useful and eyepiece magnifications, the exit pupil, the"
  "resolving power, the faintest visible star magnitude and the gain in"
  "brightness over the naked eye, and it explains each of these figures.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The dependencies come from dpkg-shlibdeps, which reads the libraries that
# the executable links (Qt, libstdc++, libc); Qt's GUI library brings the X11
# and offscreen platform plugins with it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
