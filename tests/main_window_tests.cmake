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
# Qt's own texts, under the locales a school desktop may run in.
tt_add_qt_test(test_toolkit_texts
  SOURCES main_window/test_toolkit_texts.cpp main_window/window_driver.cpp main_window/window_driver.h
  LIBS truth_tables_ui)
set_tests_properties(test_toolkit_texts PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;LANGUAGE=")
foreach(locale en_US ru_RU)
  add_test(NAME test_toolkit_texts_${locale} COMMAND test_toolkit_texts)
  set_tests_properties(test_toolkit_texts_${locale} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=${locale}.UTF-8;LANG=${locale}.UTF-8;LANGUAGE=")
endforeach()
# Contrast of every text under dark and light desktop palettes, and whole lines of text.
tt_add_qt_test(test_readability
  SOURCES main_window/test_readability.cpp main_window/window_driver.cpp main_window/window_driver.h
  LIBS truth_tables_ui)
