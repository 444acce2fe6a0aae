# The Debian package: `cpack -G DEB` in a build folder where kavo and kavo-cli are built
# (scripts/package does both). Everything Kavo draws with is compiled into the executable (its
# own QML modules, the icon font, the artwork); what it loads at run time from the system is
# listed here, because dpkg-shlibdeps sees only the libraries the binaries link.

include(GNUInstallDirs)

# The deployment's Config.plist (built-in servers), shipped in share/kavo/ when given.
set(KAVO_CONFIG_PLIST "" CACHE FILEPATH "Config.plist to install into share/kavo/")
if(KAVO_CONFIG_PLIST)
    install(FILES ${KAVO_CONFIG_PLIST} DESTINATION ${CMAKE_INSTALL_DATADIR}/kavo
        RENAME Config.plist)
else()
    install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/kavo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavo)
set(CPACK_PACKAGE_VENDOR "Kavo")
set(CPACK_PACKAGE_CONTACT "Kavo maintainers <maintainers@kavo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Browses and plays the live channels, films and series of an IPTV panel, with an Arabic
right-to-left interface, favourites, watch history and resume. Includes kavo-cli, a
command-line front end on the same core.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The QML modules the window imports, the SVG image plugin (logo and window icon), libVLC's
# demuxers and decoders, and the Arabic fonts the theme names.
set(kavo_runtime_packages
    qml6-module-qtqml
    qml6-module-qtqml-models
    qml6-module-qtqml-workerscript
    qml6-module-qtquick
    qml6-module-qtquick-controls
    qml6-module-qtquick-layouts
    qml6-module-qtquick-templates
    qml6-module-qtquick-window
    libqt6svg6
    vlc-plugin-base
    fonts-noto-core)
list(JOIN kavo_runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
