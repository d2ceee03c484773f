# SPDX-License-Identifier: GPL-3.0-or-later
# Installation of the window program as a desktop application, with its
# manual page:
#   cmake --install build              (prefix /usr/local unless told otherwise)
# The Debian package is made from debian/ (dpkg-buildpackage), which installs
# the same files under /usr and adds debian/copyright.
if(NOT TARGET lumivex)
  return()
endif()

include(GNUInstallDirs)

set(LUMIVEX_APP_ID io.github.lumivex.Lumivex)
set(LUMIVEX_SCREENSHOT_URL
    "https://raw.githubusercontent.com/lumivex/Lumivex/main/docs/screenshot.png"
    CACHE STRING "Published address of docs/screenshot.png, named in the AppStream metainfo")
set(LUMIVEX_HOMEPAGE_URL "https://github.com/lumivex/Lumivex"
    CACHE STRING "Published address of the project's home page, named in the metainfo")
set(LUMIVEX_DEVELOPER_NAME "Lumivex developers"
    CACHE STRING "Developer named in the metainfo")

configure_file(${CMAKE_CURRENT_LIST_DIR}/${LUMIVEX_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${LUMIVEX_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/lumivex.1.in ${PROJECT_BINARY_DIR}/packaging/lumivex.1 @ONLY)

install(TARGETS lumivex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${LUMIVEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${LUMIVEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${LUMIVEX_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/packaging/lumivex.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
