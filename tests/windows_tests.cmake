# The Windows program under Wine on real X servers (Xvfb) with a window manager and a panel:
# Windows' own view of its windows, read through the Win32 API by the probe, and what the X
# server sees. One at a time, with no other test beside them: they share the build's Wine
# prefix, and on a busy machine openbox refuses Wine's activations as focus stealing.
add_executable(window_probe windows/window_probe.cpp)
target_compile_definitions(window_probe PRIVATE _WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE)

set(real_windows_script ${CMAKE_CURRENT_LIST_DIR}/windows/real_windows.sh)
# Screens: size, Windows' display scale (LogPixels), and the scale the program must choose
# there. Windows' frame, 25 pixels high under Wine, has to fit the work area too: on
# 1024 × 600 with the panel the main window does not quite fit even at 1, and stands at the top.
set(real_windows_screens
  #  size      dpi  scale
  "1024x600  96   1"
  "1366x768  120  1.25"
  "1920x1080 144  1.5"
)
foreach(screen IN LISTS real_windows_screens)
  string(REGEX REPLACE " +" ";" fields "${screen}")
  list(GET fields 0 size)
  list(GET fields 1 dpi)
  list(GET fields 2 scale)
  add_test(NAME real_windows_${size}_${dpi}dpi
    COMMAND bash ${real_windows_script} $<TARGET_FILE:truth-tables> $<TARGET_FILE:window_probe> ${size} ${dpi} ${scale})
  set_tests_properties(real_windows_${size}_${dpi}dpi PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE LABELS real_display)
  tt_keep_failures(real_windows_${size}_${dpi}dpi)
endforeach()

# What a school gets (packaging/windows/build.sh makes it after the build): the program
# file's properties and icon as Windows reads them; the installer and the portable folder,
# each in a fresh Windows of its own (a Wine prefix in the test's temporary folder) on an X
# server of its own, so they need no lock.
add_executable(file_properties windows/file_properties.cpp)
target_compile_definitions(file_properties PRIVATE _WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE)
target_link_options(file_properties PRIVATE -municode)
target_link_libraries(file_properties PRIVATE version gdi32)

set(windows_package ${CMAKE_BINARY_DIR}/truth-tables-${PROJECT_VERSION})
set(windows_program_folder ${CMAKE_BINARY_DIR}/package/truth-tables-${PROJECT_VERSION})
add_test(NAME windows_file_properties
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/windows/file_properties.sh $<TARGET_FILE:file_properties>
          ${windows_program_folder}/truth-tables.exe ${windows_package}-setup.exe ${PROJECT_VERSION}
          ${PROJECT_SOURCE_DIR}/LICENSE "${TT_PUBLISHER}")
add_test(NAME windows_installer
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/windows/installer.sh ${windows_package}-setup.exe ${windows_program_folder}
          ${PROJECT_VERSION} "${TT_PUBLISHER}")
add_test(NAME windows_installer_upgrade
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/windows/installer_upgrade.sh ${windows_package}-setup.exe
          ${windows_program_folder} ${CMAKE_BINARY_DIR}/windows-package.nsh ${PROJECT_VERSION})
add_test(NAME windows_portable
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/windows/portable.sh ${windows_package}-portable.zip ${PROJECT_VERSION})
set_tests_properties(windows_file_properties windows_installer windows_installer_upgrade windows_portable PROPERTIES
  SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS windows_packages)
foreach(test windows_installer windows_installer_upgrade windows_portable)
  tt_keep_failures(${test})
endforeach()

# Whether the whole package loads on Windows 7: the program, the MinGW runtime, Qt and its
# plugins.
set(system_imports_script ${CMAKE_CURRENT_LIST_DIR}/windows/system_imports.sh)
add_test(NAME windows_program_loads_on_windows7
  COMMAND bash ${system_imports_script} ${windows_program_folder})
# And the test's own Windows programs, which run beside it in the same Windows.
add_test(NAME windows_test_programs_load_on_windows7
  COMMAND bash ${system_imports_script} $<TARGET_FILE_DIR:window_probe>
          $<TARGET_FILE_NAME:window_probe> $<TARGET_FILE_NAME:file_properties>)
set_tests_properties(windows_program_loads_on_windows7 windows_test_programs_load_on_windows7 PROPERTIES
  SKIP_RETURN_CODE 77 LABELS windows_packages)

# Every test of the build, the fixture's own two aside, runs with the Windows of the test
# programs kept running (windows/wine_session.sh): its Wine server and services started
# apart from any one test, whose time would otherwise run on until the server ends.
get_property(windows_tests DIRECTORY PROPERTY TESTS)
set(wine_session_script ${CMAKE_CURRENT_LIST_DIR}/windows/wine_session.sh)
add_test(NAME windows_session_start COMMAND bash ${wine_session_script} start ${CMAKE_BINARY_DIR})
add_test(NAME windows_session_stop COMMAND bash ${wine_session_script} stop ${CMAKE_BINARY_DIR})
set_tests_properties(windows_session_start PROPERTIES FIXTURES_SETUP windows_session)
set_tests_properties(windows_session_stop PROPERTIES FIXTURES_CLEANUP windows_session)
set_property(TEST ${windows_tests} APPEND PROPERTY FIXTURES_REQUIRED windows_session)
