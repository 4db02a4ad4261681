# cpack -G DEB: one Debian package of the installed tree; its dependencies
# come from the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME "tessaly")
set(CPACK_PACKAGE_VENDOR "The Tessaly developers")
set(CPACK_PACKAGE_CONTACT "The Tessaly developers <dev@tessaly.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for two-dimensional role-playing games")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The runtime's program and the setup program carry the ".dat" suffix; dpkg-shlibdeps
# still reads them as ELF files. Qt's platform plug-ins are not linked, so they are named.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_GENERATOR "DEB")
include(CPack)
