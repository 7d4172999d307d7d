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
endforeach()
