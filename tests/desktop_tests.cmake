# The program as a desktop installs and uses it: the Debian package, the launcher and
# the AppStream metadata checked by their own validators, high-DPI screens and screen readers.

# Tests whose tool is missing report themselves skipped with this code.
set(desktop_skip 77)
set(desktop_scripts ${CMAKE_CURRENT_LIST_DIR}/desktop)
if(TARGET app_icons)
  add_test(NAME desktop_package
    COMMAND bash ${desktop_scripts}/check_package.sh
            ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${TT_APP_ID} ${TT_QT_MAJOR} ${TT_ICON_SIZES})
  foreach(check launcher metainfo)
    add_test(NAME desktop_${check}
      COMMAND bash ${desktop_scripts}/check_installation.sh
              ${check} ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${TT_APP_ID} ${TT_ICON_SIZES})
  endforeach()
  # Each installs the build tree, which rewrites its install manifest: one at a time.
  set_tests_properties(desktop_package desktop_launcher desktop_metainfo PROPERTIES
    SKIP_RETURN_CODE ${desktop_skip} RESOURCE_LOCK build_tree_install)
endif()

# The same checks at every common screen scale; the test reads the scale it runs at.
tt_add_qt_test(test_high_dpi SOURCES desktop/test_high_dpi.cpp LIBS truth_tables_ui)
set_tests_properties(test_high_dpi PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
foreach(scale 1 1.5)
  string(REPLACE "." "_" suffix ${scale})
  add_test(NAME test_high_dpi_${suffix} COMMAND test_high_dpi)
  set_tests_properties(test_high_dpi_${suffix} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${scale}")
endforeach()

if(NOT WIN32)
  # The DPI an X11 desktop sets, read as Qt reads it: where it sets none, the Qt 5 build
  # takes scale 1 as Qt 6 does (platform/x11_dpi.cpp).
  tt_add_qt_test(test_x11_dpi SOURCES desktop/test_x11_dpi.cpp LIBS platform)
endif()

tt_add_qt_test(test_accessibility SOURCES desktop/test_accessibility.cpp LIBS truth_tables_ui)
if(NOT WIN32)
  # Name changes and announcements reach a screen reader only through an active accessibility
  # bridge, which the offscreen platform lacks: this run brings up X11 and the AT-SPI bus.
  add_test(NAME test_accessibility_announcements
    COMMAND bash ${desktop_scripts}/with_accessibility_bus.sh $<TARGET_FILE:test_accessibility>
            labelChangesAreSignalled eachActionIsAnnouncedOnce)
  # A skipped check here means the bridge never came up: that counts as a failure.
  set_tests_properties(test_accessibility_announcements PROPERTIES
    SKIP_RETURN_CODE ${desktop_skip} FAIL_REGULAR_EXPRESSION "SKIP +: ")
endif()
