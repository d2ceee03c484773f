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

set(LUMIVEX_APP_ID io.github.lumivex.lumivex)
# The icon keeps the file name of the releases before the ID was written in
# lower case: the page is built from the same file.
set(LUMIVEX_ICON_SOURCE io.github.lumivex.Lumivex.svg)
set(LUMIVEX_SCREENSHOT_URL
    "https://raw.githubusercontent.com/lumivex/Lumivex/v${LUMIVEX_RELEASE}/docs/screenshot.png"
    CACHE STRING "Published address of docs/screenshot.png, named in the AppStream metainfo")
set(LUMIVEX_HOMEPAGE_URL "https://github.com/lumivex/Lumivex"
    CACHE STRING "Published address of the project's home page, named in the metainfo")
set(LUMIVEX_DEVELOPER_NAME "The Lumivex developers"
    CACHE STRING "Developer named in the metainfo")

configure_file(${CMAKE_CURRENT_LIST_DIR}/${LUMIVEX_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${LUMIVEX_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/lumivex.1.in ${PROJECT_BINARY_DIR}/packaging/lumivex.1 @ONLY)

install(TARGETS lumivex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${LUMIVEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${LUMIVEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${LUMIVEX_ICON_SOURCE}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${LUMIVEX_APP_ID}.svg)
install(FILES ${PROJECT_BINARY_DIR}/packaging/lumivex.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
