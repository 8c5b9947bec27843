# The installed layout and the Debian package.
#   bin/                         korilon, rollbook, korilo-course
#   lib/korilo/                  the helpers (ZoRevodu, KoBkgnd, Tutorial/), Waves/, UsrGHlp.hlp
#   share/korilo/courses/sample  the sample course, compiled
#   share/applications, share/icons, share/metainfo  what the desktop shows
# The programs find lib/korilo relative to themselves (../lib/korilo), so the tree can live under
# any prefix.
include(GNUInstallDirs)

set(KORILO_LIB_DIR lib/korilo)
install(TARGETS korilon rollbook korilo-course RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ZoRevodu KoBkgnd RUNTIME DESTINATION ${KORILO_LIB_DIR})
install(TARGETS Tutorial RUNTIME DESTINATION ${KORILO_LIB_DIR}/Tutorial)
install(FILES ${KORILO_WAVES} DESTINATION ${KORILO_LIB_DIR}/Waves)
install(DIRECTORY ${KORILO_SAMPLE_COURSE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korilo/courses/sample)

set(KORILO_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/data/desktop)
foreach(app org.korilo.Workshop org.korilo.Rollbook)
    install(FILES ${KORILO_DESKTOP_DIR}/${app}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${KORILO_DESKTOP_DIR}/${app}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endforeach()
install(FILES ${KORILO_DESKTOP_DIR}/org.korilo.Workshop.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(KORILO_PACKAGE_CONTACT "Korilo Workshop maintainers <maintainers@users.noreply.c-seed-d4408f51.example>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korilo-workshop)
set(CPACK_PACKAGE_VENDOR "Korilo Workshop")
set(CPACK_PACKAGE_CONTACT ${KORILO_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "self-paced courses with hands-on labs in desktop applications")
set(CPACK_PACKAGE_DESCRIPTION
    "Korilo Workshop runs self-paced courses on the Linux desktop: pretests, hands-on labs in real\n\
desktop applications, post-tests and progress reports. It includes the Student Directory\n\
(rollbook) for instructors and the course compiler korilo-course.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The dependencies come from the shared libraries the programs link (dpkg-shlibdeps); Qt's X11
# platform plugin comes with libqt6gui6. The sample course's lab application and the session bus
# the Roadmap's legend needs are recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "featherpad, dbus-x11")
include(CPack)
