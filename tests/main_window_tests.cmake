# The main window, driven through its real controls: each test with the shared driver.
# test_toolkit_texts reads Qt's own texts under the locales a school desktop may run in;
# test_readability measures the contrast of every text under dark and light desktop
# palettes, and that every line of text shows whole.
foreach(name test_main_window test_test_run test_program_lifetime test_hidden_buttons
             test_toolkit_texts test_readability)
  tt_add_qt_test(${name}
    SOURCES main_window/${name}.cpp main_window/window_driver.cpp main_window/window_driver.h
    LIBS truth_tables_ui)
endforeach()
set_tests_properties(test_toolkit_texts PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;LANGUAGE=")
foreach(locale en_US ru_RU)
  add_test(NAME test_toolkit_texts_${locale} COMMAND test_toolkit_texts)
  set_tests_properties(test_toolkit_texts_${locale} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=${locale}.UTF-8;LANG=${locale}.UTF-8;LANGUAGE=")
endforeach()
