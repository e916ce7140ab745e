# The Linux deliverables in <build>/delivery, rebuilt whenever a file they carry changes:
#   tessaro-ofx_<version>_amd64.deb  the Debian package, built by CPack from this tree's install
#       rules: both bundles in /usr/OFX/Plugins; the manual, the copyright file and the Debian
#       changelog in /usr/share/doc/tessaro-ofx; lintian's overrides
#   tessaro-ofx-<version>-1.x86_64.rpm  the RPM for RHEL, Rocky Linux and their kin, built by
#       CPack's RPM generator from the same install rules: both bundles in /usr/OFX/Plugins, the
#       manual (%doc) in /usr/share/doc/tessaro-ofx, the licence text (%license) in
#       /usr/share/licenses/tessaro-ofx; Requires computed by rpmbuild from the modules
#   tessaro-ofx-<version>-linux-x86-64.tar.gz  the two bundle folders, for other distributions
# Included by package/CMakeLists.txt after the install rules; takes readers_manual,
# TESSARO_DELIVERY_DIR and TESSARO_DOC_INSTALL_DIR from there.

# Their paths, for the tests.
set(TESSARO_DEB_PACKAGE "${TESSARO_DELIVERY_DIR}/tessaro-ofx_${PROJECT_VERSION}_amd64.deb" CACHE INTERNAL "")
set(TESSARO_RPM_RELEASE 1)
set(TESSARO_RPM_PACKAGE "${TESSARO_DELIVERY_DIR}/tessaro-ofx-${PROJECT_VERSION}-${TESSARO_RPM_RELEASE}.x86_64.rpm"
    CACHE INTERNAL "")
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

# What only the RPM carries, the RHEL way: the manual in the package's documentation folder and
# the licence text in its licence folder, marked %doc and %license below. The licence text is
# debian/copyright with its one Debian-only sentence pointing instead to where the GPL's text
# lies on those systems: with the GCC runtime library that the Requires below pull in.
set(rpm_copyright "${CMAKE_CURRENT_BINARY_DIR}/rpm/copyright")
file(READ debian/copyright copyright_text)
set(debian_gpl_text "On Debian systems, the complete text of the GNU General Public License
 version 3 is in /usr/share/common-licenses/GPL-3.")
set(rpm_gpl_text "On RHEL, Rocky Linux and other RPM-based systems, the complete text of
 the GNU General Public License version 3 is in
 /usr/share/licenses/libgcc/COPYING3, installed with the GCC runtime
 library (libgcc) that this package requires.")
string(FIND "${copyright_text}" "${debian_gpl_text}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "package/debian/copyright no longer says where Debian keeps the GPL's text; "
                      "update the sentence that LinuxPackages.cmake replaces for the RPM.")
endif()
string(REPLACE "${debian_gpl_text}" "${rpm_gpl_text}" copyright_text "${copyright_text}")
file(WRITE "${rpm_copyright}.new" "${copyright_text}")
file(COPY_FILE "${rpm_copyright}.new" "${rpm_copyright}" ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS debian/copyright)
set(TESSARO_LICENSE_INSTALL_DIR "${CMAKE_INSTALL_DATAROOTDIR}/licenses/tessaro-ofx")
install(FILES "${readers_manual}" DESTINATION "${TESSARO_DOC_INSTALL_DIR}" COMPONENT rpm EXCLUDE_FROM_ALL)
install(FILES "${rpm_copyright}" DESTINATION "${TESSARO_LICENSE_INSTALL_DIR}" COMPONENT rpm EXCLUDE_FROM_ALL)

# Both packages from one CPack configuration; package/rpm/components.cmake gives each its components.
set(CPACK_GENERATOR DEB RPM)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_SOURCE_DIR}/rpm/components.cmake")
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

# The RPM: the same bundles, summary and description, in the form RHEL and Rocky Linux expect.
# Not relocatable: OFX hosts look for the bundles in /usr/OFX/Plugins and nowhere else.
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_NAME tessaro-ofx)
set(CPACK_RPM_PACKAGE_RELEASE ${TESSARO_RPM_RELEASE})
set(CPACK_RPM_PACKAGE_ARCHITECTURE x86_64)
# SPDX, as the copyright file has it: Tessaro's own terms, and the GCC runtime parts linked into
# each module under the GPL with the runtime library exception.
set(CPACK_RPM_PACKAGE_LICENSE "LicenseRef-Tessaro-Free AND GPL-3.0-or-later WITH GCC-exception-3.1")
set(CPACK_RPM_PACKAGE_GROUP Applications/Multimedia)
set(CPACK_RPM_PACKAGE_URL https://tessaro.com)
set(CPACK_RPM_PACKAGE_VENDOR Tessaro)
# The Debian description without the one-space indent Debian uses for verbatim lines.
string(REGEX REPLACE "\n " "\n" CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_CHANGELOG_FILE "${CMAKE_CURRENT_SOURCE_DIR}/rpm/changelog")
# xz, which rpm has read since RHEL 6; a zstd payload would need a recent rpm.
set(CPACK_RPM_COMPRESSION_TYPE xz)
# The package owns its bundle, documentation and licence folders, not the folders above them:
# /usr/OFX and /usr/OFX/Plugins are shared with every other OFX package, /usr/share/licenses
# belongs to the system (CPack leaves out /usr, /usr/share and /usr/share/doc by itself).
cmake_path(ABSOLUTE_PATH TESSARO_OFX_INSTALL_DIR BASE_DIRECTORY "${CPACK_PACKAGING_INSTALL_PREFIX}"
           OUTPUT_VARIABLE ofx_folder)
cmake_path(GET ofx_folder PARENT_PATH ofx_parent)
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION "${ofx_parent}" "${ofx_folder}"
    "${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/licenses")
# The manual is %doc and the licence text %license, as RHEL marks them (so that an install with
# tsflags=nodocs leaves out the manual but keeps the licence). The modules are executable, as
# shared objects are on RHEL (CMake installs them without the bits on a Debian build machine).
set(CPACK_RPM_USER_FILELIST
    "%doc ${CPACK_PACKAGING_INSTALL_PREFIX}/${TESSARO_DOC_INSTALL_DIR}/TESSARO_READERS_MANUAL.html"
    "%license ${CPACK_PACKAGING_INSTALL_PREFIX}/${TESSARO_LICENSE_INSTALL_DIR}/copyright")
foreach(name IN ITEMS VeyraScope VeyraBars)
  list(APPEND CPACK_RPM_USER_FILELIST
       "%attr(0755,root,root) ${ofx_folder}/${name}.ofx.bundle/Contents/Linux-x86-64/${name}.ofx")
endforeach()
# - The bundles go in exactly as built: no brp script strips the modules, takes their execute
#   bits or rewrites any file, and no debuginfo package or /usr/lib/.build-id links are made.
# - The modules are plug-ins that hosts open by path, not libraries to link against: rpmbuild
#   computes their Requires but announces no Provides for them (it would invent
#   "VeyraScope.ofx()(64bit)" from the file name).
set(CPACK_RPM_SPEC_MORE_DEFINE "%define __os_install_post %{nil}
%define debug_package %{nil}
%define _build_id_links none
%define __provides_exclude_from ^${ofx_folder}/.*$
%define packager ${CPACK_DEBIAN_PACKAGE_MAINTAINER}")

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
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  COMMAND ${CMAKE_COMMAND} -E copy "${CPACK_PACKAGE_DIRECTORY}/tessaro-ofx_${PROJECT_VERSION}_amd64.deb"
          "${TESSARO_DEB_PACKAGE}"
  DEPENDS VeyraScope VeyraBars ${bundle_files} ${packaged_files} "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  COMMENT "Packaging ${TESSARO_DEB_PACKAGE}"
  VERBATIM)
add_custom_target(debian_package ALL DEPENDS "${TESSARO_DEB_PACKAGE}")

# The RPM, by CPack in a folder of its own, so that both packages may be built at once. rpmbuild
# comes from Debian's rpm package (scripts/install-deps.sh installs it). It runs with a home of
# its own there: Debian's rpm keeps its database in ~/.rpmdb, which rpmbuild would otherwise
# create in the builder's home, and a builder's ~/.rpmmacros could change the package.
find_program(TESSARO_RPMBUILD rpmbuild)
if(NOT TESSARO_RPMBUILD)
  message(FATAL_ERROR "No rpmbuild, which builds the RPM: install Debian's rpm package "
                      "(scripts/install-deps.sh does).")
endif()
set(rpm_package_directory "${CMAKE_BINARY_DIR}/cpack-rpm")
add_custom_command(
  OUTPUT "${TESSARO_RPM_PACKAGE}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${rpm_package_directory}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${rpm_package_directory}/home"
  COMMAND ${CMAKE_COMMAND} -E env "HOME=${rpm_package_directory}/home"
          ${CMAKE_CPACK_COMMAND} -G RPM -B "${rpm_package_directory}" --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  COMMAND ${CMAKE_COMMAND} -E copy
          "${rpm_package_directory}/tessaro-ofx-${PROJECT_VERSION}-${TESSARO_RPM_RELEASE}.x86_64.rpm"
          "${TESSARO_RPM_PACKAGE}"
  DEPENDS VeyraScope VeyraBars ${bundle_files} "${readers_manual}" "${rpm_copyright}" "${CPACK_RPM_CHANGELOG_FILE}"
          "${CPACK_PROJECT_CONFIG_FILE}" "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  COMMENT "Packaging ${TESSARO_RPM_PACKAGE}"
  VERBATIM)
add_custom_target(rpm_package ALL DEPENDS "${TESSARO_RPM_PACKAGE}")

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
