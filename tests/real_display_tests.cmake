# A failed test on a real X display (here, and the Windows build's under Wine) keeps its
# output, its session's logs and pictures of the screen at each failure in
# Testing/real_display/NAME of the build folder.
function(tt_keep_failures test)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    TT_FAILURE_DIR=${CMAKE_BINARY_DIR}/Testing/real_display/${test})
endfunction()

if(NOT WIN32)

  # The real program on real X servers (Xvfb) under real window managers with a panel, driven
  # by real mouse clicks; each run starts its own server on a free display number.
  # Screens: size, the desktop's Xft.dpi (scale = dpi / 96), and the scale the program must
  # choose under each window manager (its frame is part of what has to fit the work area).
  # kwin tells no frame before a window is shown, nor does mutter from 44 (Debian 13), whose
  # frames are drawn by a process of its own; mutter 43 (Debian 12) does. Where none is told,
  # the program leaves room for a title bar grown with the scale, which costs a step where
  # the real one is smaller. mutter's A/B/C: by its version (see real_display.sh).
  set(real_display_script ${CMAKE_CURRENT_LIST_DIR}/real_display/real_display.sh)
  set(real_display_window_managers openbox xfwm4 mutter kwin_x11)
  set(real_display_screens
    #  size      dpi  openbox xfwm4 mutter          kwin_x11
    "1024x600  96   1      1     1               1"
    "1280x720  144  1.2    1.2   1.15/1.15/1.1   1.1"
    "1366x768  120  1.25   1.25  1.25/1.25/1.2   1.2"
    "1920x1080 192  1.85   1.85  1.85/1.8/1.75   1.75"
  )
  foreach(screen IN LISTS real_display_screens)
    string(REGEX REPLACE " +" ";" fields "${screen}")
    list(POP_FRONT fields size dpi)
    foreach(wm IN LISTS real_display_window_managers)
      list(POP_FRONT fields ${wm}_scale)
      add_test(NAME real_display_${wm}_${size}_${dpi}dpi
        COMMAND ${real_display_script} $<TARGET_FILE:truth-tables> ${wm} ${size} ${dpi} ${${wm}_scale})
      set_tests_properties(real_display_${wm}_${size}_${dpi}dpi PROPERTIES
        SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS real_display)
      tt_keep_failures(real_display_${wm}_${size}_${dpi}dpi)
    endforeach()
  endforeach()

  # A bare X session that sets no Xft.dpi: the program takes scale 1 as Qt 6 does, whatever
  # DPI the X server reports from its screen's size in millimetres (Xvfb -dpi).
  foreach(server_dpi 100 144)
    add_test(NAME real_display_openbox_1280x1024_no_xft_dpi_${server_dpi}dpi_server
      COMMAND ${real_display_script} $<TARGET_FILE:truth-tables> openbox 1280x1024 none 1 ${server_dpi})
    set_tests_properties(real_display_openbox_1280x1024_no_xft_dpi_${server_dpi}dpi_server PROPERTIES
      SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS real_display)
    tt_keep_failures(real_display_openbox_1280x1024_no_xft_dpi_${server_dpi}dpi_server)
  endforeach()

  # A Wayland session (weston, headless, with XWayland): the program takes X11 so its windows
  # stand at their places, and opens as a Wayland client where no X server is reachable.
  add_test(NAME real_display_weston COMMAND ${CMAKE_CURRENT_LIST_DIR}/real_display/wayland.sh $<TARGET_FILE:truth-tables>)
  set_tests_properties(real_display_weston PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS real_display)
  tt_keep_failures(real_display_weston)

  # A blind pupil with the Orca screen reader, by the keyboard: what each step changes on the
  # screen is spoken. Orca runs once per user at a time.
  add_test(NAME real_display_orca COMMAND ${CMAKE_CURRENT_LIST_DIR}/real_display/orca.sh $<TARGET_FILE:truth-tables>)
  set_tests_properties(real_display_orca PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 420 LABELS real_display RESOURCE_LOCK orca)
  tt_keep_failures(real_display_orca)
endif()

# The geometry the placement works out, without a screen.
tt_add_qt_test(test_window_placement SOURCES real_display/test_window_placement.cpp LIBS window_placement)
