# The Debian package of the game (scripts/package): what `cmake --install` puts
# under /usr, with the libraries the program links found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snowfront)
set(CPACK_PACKAGE_VENDOR "Snowfront developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down war game on snowy maps")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
     "A soldier crosses snowy maps with a rifle or a submachine gun, throws Molotov"
     "cocktails at tanks and houses, and is helped by friendly soldiers. It plays with"
     "the keyboard and mouse, a game pad or a touch screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Snowfront developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text is drawn in DejaVu Sans, found among the system's fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
