# Robustness: random use of the real main window, and a program that stays quiet.
tt_add_qt_test(test_random_use
  SOURCES random_use/test_random_use.cpp random_use/random_pupil.cpp random_use/random_pupil.h
          main_window/window_driver.cpp main_window/window_driver.h
  LIBS truth_tables_ui)

if(NOT WIN32)
  # The program opens no file for writing and no network socket: watched with strace for a
  # few seconds. Skipped where strace is missing or may not trace.
  add_test(NAME quiet_program
    COMMAND ${PROJECT_SOURCE_DIR}/tools/quiet_check.sh --check $<TARGET_FILE:truth-tables>)
  set_tests_properties(quiet_program PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

  # The program reads no environment variable of its own; the control run shows that a read
  # by a program's own code is seen (memory_growth asks for QT_QPA_PLATFORM). A sanitizer
  # runtime must come first among preloaded libraries, so these run in the plain build only.
  if(NOT TT_SANITIZE)
    add_test(NAME program_reads_no_environment
      COMMAND ${PROJECT_SOURCE_DIR}/tools/environment_check.sh
              $<TARGET_FILE:environment_reads> $<TARGET_FILE:truth-tables>)
    add_test(NAME environment_check_sees_own_reads
      COMMAND ${PROJECT_SOURCE_DIR}/tools/environment_check.sh --expect QT_QPA_PLATFORM
              $<TARGET_FILE:environment_reads> $<TARGET_FILE:memory_growth>)
  endif()
endif()
