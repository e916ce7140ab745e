# The Linux deliverables in <build>/delivery, rebuilt whenever a file they carry changes:
#   tessaro-ofx_<version>_amd64.deb  the Debian package, built by CPack from this tree's install
#       rules: both bundles in /usr/OFX/Plugins; the manual, the copyright file and the Debian
#       changelog in /usr/share/doc/tessaro-ofx; lintian's overrides
#   tessaro-ofx-<version>-linux-x86-64.tar.gz  the two bundle folders, for other distributions
# Included by package/CMakeLists.txt after the install rules; takes readers_manual,
# TESSARO_DELIVERY_DIR and TESSARO_DOC_INSTALL_DIR from there.

# Their paths, for the tests.
set(TESSARO_DEB_PACKAGE "${TESSARO_DELIVERY_DIR}/tessaro-ofx_${PROJECT_VERSION}_amd64.deb" CACHE INTERNAL "")
set(TESSARO_LINUX_TARBALL "${TESSARO_DELIVERY_DIR}/tessaro-ofx-${PROJECT_VERSION}-linux-x86-64.tar.gz" CACHE INTERNAL "")

# What only the package carries, which a plain `cmake --install` leaves out: the Debian
# changelog (compressed as Debian wants it) and lintian's overrides, each where Debian's tools
# look for it.
set(debian_changelog "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz")
add_custom_command(
  OUTPUT "${debian_changelog}"
  COMMAND ${CMAKE_COMMAND} -E copy debian/changelog "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog"
  COMMAND gzip -9 --no-name --force "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog"
  WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
  DEPENDS debian/changelog
  VERBATIM)
install(FILES "${debian_changelog}" DESTINATION "${TESSARO_DOC_INSTALL_DIR}" COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES debian/lintian-overrides DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides"
        RENAME tessaro-ofx COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaro-ofx)
set(CPACK_PACKAGE_VENDOR Tessaro)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL plugins documentation debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME tessaro-ofx)
# The bundles hold Linux-x86-64 modules only.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# Depends is computed by dpkg-shlibdeps from the libraries the modules need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The same as in the trailer lines of debian/changelog.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tessaro <packages@tessaro.com>")
# CPack puts the summary in front of the description as its first line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "OpenFX colour-finishing plug-ins: exposure monitoring and framing bars")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two OpenFX image effects for Linux x86-64 hosts, installed as bundles in
/usr/OFX/Plugins, the folder where OpenFX hosts look for plug-ins:
 - VeyraScope paints exposure and colour monitoring views over the picture:
   false colour, stop zones, a skin-tone check, clipping zebras, a saturation
   gamut guard and a luma histogram.
 - VeyraBars frames the picture in cinema and social aspect ratios, with
   translucent bars, reframing, rounded film-gate corners and guides.
The plug-ins are built for glibc 2.28 with the C++ runtime of GCC 8 (the base
of RHEL and Rocky Linux 8) and later. The user manual is in
/usr/share/doc/tessaro-ofx.")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/cpack")
include(CPack)

# Everything the package and the tarball carry, so either is rebuilt when one changes.
set(packaged_files "${readers_manual}" "${debian_changelog}" "${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright"
                   "${CMAKE_CURRENT_SOURCE_DIR}/debian/lintian-overrides")
set(bundle_files "")
foreach(name IN ITEMS VeyraScope VeyraBars)
  string(TOLOWER "com.tessaro.${name}" identifier)
  foreach(file IN ITEMS Contents/Info.plist Contents/PkgInfo Contents/Resources/${identifier}.png
                        Contents/Resources/${identifier}.svg Contents/Linux-x86-64/${name}.ofx)
    list(APPEND bundle_files "${CMAKE_BINARY_DIR}/bundles/${name}.ofx.bundle/${file}")
  endforeach()
endforeach()

add_custom_command(
  OUTPUT "${TESSARO_DEB_PACKAGE}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${CPACK_PACKAGE_DIRECTORY}"
  COMMAND ${CMAKE_CPACK_COMMAND} --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  COMMAND ${CMAKE_COMMAND} -E copy "${CPACK_PACKAGE_DIRECTORY}/tessaro-ofx_${PROJECT_VERSION}_amd64.deb"
          "${TESSARO_DEB_PACKAGE}"
  DEPENDS VeyraScope VeyraBars ${bundle_files} ${packaged_files} "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  COMMENT "Packaging ${TESSARO_DEB_PACKAGE}"
  VERBATIM)
add_custom_target(debian_package ALL DEPENDS "${TESSARO_DEB_PACKAGE}")

# The tarball: the two bundle folders at the top, owned by root, so that
# `tar -xzf <file> -C /usr/OFX/Plugins` installs them.
add_custom_command(
  OUTPUT "${TESSARO_LINUX_TARBALL}"
  COMMAND tar --create --gzip --file "${TESSARO_LINUX_TARBALL}" --sort=name --owner=0 --group=0 --numeric-owner
          --mode=u+rwX,go+rX,go-w VeyraScope.ofx.bundle VeyraBars.ofx.bundle
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/bundles"
  DEPENDS VeyraScope VeyraBars ${bundle_files}
  COMMENT "Packing ${TESSARO_LINUX_TARBALL}"
  VERBATIM)
add_custom_target(linux_tarball ALL DEPENDS "${TESSARO_LINUX_TARBALL}")
