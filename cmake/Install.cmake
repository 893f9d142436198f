# Install rules (GNUInstallDirs) and the Debian package (cpack -G DEB).
#   bin/tavrin, bin/tavrin-cli
#   share/tavrin/{lang,data,profiles}       read by the program (AppLayout)
#   share/applications, share/icons, share/metainfo, share/man/man1, share/doc/tavrin,
#   share/bash-completion
set(pkg_dir ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${pkg_dir})

set(programs tavrin-cli)
if(TARGET tavrin)   # TAVRIN_BUILD_GUI=OFF leaves the desktop program out
  list(APPEND programs tavrin)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY resources/lang resources/data resources/profiles
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrin)

# The desktop file takes its translations from the language files.
file(GLOB lang_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/lang/*.ini)
set(desktop_file ${pkg_dir}/${TAVRIN_APP_ID}.desktop)
add_custom_command(OUTPUT ${desktop_file}
  COMMAND ${CMAKE_COMMAND} -DLANG_DIR=${CMAKE_SOURCE_DIR}/resources/lang -DAPP_ID=${TAVRIN_APP_ID}
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/tavrin.desktop.in -DOUT=${desktop_file}
          -P ${CMAKE_SOURCE_DIR}/cmake/MakeDesktopFile.cmake
  DEPENDS ${lang_files} ${CMAKE_SOURCE_DIR}/packaging/tavrin.desktop.in ${CMAKE_SOURCE_DIR}/cmake/MakeDesktopFile.cmake
  COMMENT "Writing the desktop file")

# Manual pages carry the project's version and date, and are installed compressed, as Debian
# wants them.
set(man_pages)
foreach(page tavrin.1 tavrin-cli.1)
  configure_file(docs/man/${page} ${pkg_dir}/${page} @ONLY)
  add_custom_command(OUTPUT ${pkg_dir}/${page}.gz
    COMMAND gzip -9nc ${pkg_dir}/${page} > ${pkg_dir}/${page}.gz
    DEPENDS ${pkg_dir}/${page})
  list(APPEND man_pages ${pkg_dir}/${page}.gz)
endforeach()
# Debian wants a changelog of the package itself beside the documentation.
add_custom_command(OUTPUT ${pkg_dir}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${pkg_dir}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(tavrin_install_files ALL DEPENDS ${desktop_file} ${man_pages} ${pkg_dir}/changelog.gz)

configure_file(packaging/tavrin.metainfo.xml.in ${pkg_dir}/${TAVRIN_APP_ID}.metainfo.xml @ONLY)

install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/icons/app.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TAVRIN_APP_ID}.svg)
install(FILES ${pkg_dir}/${TAVRIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES resources/bash-completion/tavrin-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(DIRECTORY docs/guide/ DESTINATION ${TAVRIN_INSTALL_DOCDIR})
install(FILES docs/jobs-file.schema.json DESTINATION ${TAVRIN_INSTALL_DOCDIR})
install(FILES LICENSE CHANGELOG.md DESTINATION ${TAVRIN_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${TAVRIN_INSTALL_DOCDIR} RENAME copyright)
install(FILES ${pkg_dir}/changelog.gz DESTINATION ${TAVRIN_INSTALL_DOCDIR})

# The Debian package. Libraries the binaries link come from dpkg-shlibdeps; what is loaded
# or run at run time is named here.
set(CPACK_PACKAGE_NAME tavrin)
set(CPACK_PACKAGE_VENDOR "Morvel")
set(CPACK_PACKAGE_VERSION ${TAVRIN_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch converter for mobile-phone video")
set(CPACK_PACKAGE_DESCRIPTION "Tavrin collects 3GP and other video files in a list and converts them\nto MP4 (H.264/H.265 with AAC), AVI or MPEG-1/2 (with the DVD presets)\nusing FFmpeg, several files at once, with the time left and a summary of\neach run. The outputs keep the clips' dates and recording metadata. It\nincludes a command-line front end, tavrin-cli.")
set(CPACK_PACKAGE_CONTACT "Tavrin maintainers <tavrin@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tavrin.example.org/")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# MediaInfo is loaded at run time and Qt's translations only label standard buttons: the
# program runs without either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg, libqt6svg6, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libmediainfo0v5, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "mediainfo")
set(CPACK_GENERATOR DEB)
include(CPack)
