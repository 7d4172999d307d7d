# The reference windows: their look and placement, and that they keep the program alive.
tt_add_qt_test(test_reference_windows
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reference/test_reference_windows.cpp
  LIBS reference)
tt_add_qt_test(test_reference_lifetime
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reference/test_reference_lifetime.cpp
  LIBS reference)
