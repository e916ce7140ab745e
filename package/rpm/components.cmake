# Read by cpack before each generator runs (CPACK_PROJECT_CONFIG_FILE). The RPM carries the
# bundles and its own component (the manual as %doc, the licence text as %license), not the
# Debian package's documentation component and Debian-only files.
if(CPACK_GENERATOR STREQUAL "RPM")
  set(CPACK_COMPONENTS_ALL plugins rpm)
endif()
