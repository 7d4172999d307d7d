# The main window, driven through its real controls.
tt_add_qt_test(test_main_window
  SOURCES main_window/test_main_window.cpp main_window/window_driver.cpp main_window/window_driver.h
  LIBS truth_tables_ui)
tt_add_qt_test(test_test_run
  SOURCES main_window/test_test_run.cpp main_window/window_driver.cpp main_window/window_driver.h
  LIBS truth_tables_ui)
tt_add_qt_test(test_program_lifetime
  SOURCES main_window/test_program_lifetime.cpp main_window/window_driver.cpp main_window/window_driver.h
  LIBS truth_tables_ui)
tt_add_qt_test(test_hidden_buttons
  SOURCES main_window/test_hidden_buttons.cpp main_window/window_driver.cpp main_window/window_driver.h
  LIBS truth_tables_ui)
