# The expression pictures and the icon, checked on their pixels.
# The two drawing files are compiled in, so the test needs not the main window's library;
# the platform library chooses their font's family.
tt_add_qt_test(test_pictures
  SOURCES
    pictures/test_pictures.cpp
    ${PROJECT_SOURCE_DIR}/app/expression_picture.cpp
    ${PROJECT_SOURCE_DIR}/app/app_icon.cpp
  LIBS quiz platform
)
target_include_directories(test_pictures PRIVATE ${PROJECT_SOURCE_DIR})
