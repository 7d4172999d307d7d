# The expression pictures and the icon, checked on their pixels.
# The two drawing files and the choice of their font's family are compiled in, so the test
# needs no window library.
tt_add_qt_test(test_pictures
  SOURCES
    pictures/test_pictures.cpp
    ${PROJECT_SOURCE_DIR}/app/expression_picture.cpp
    ${PROJECT_SOURCE_DIR}/platform/fonts.cpp
    ${PROJECT_SOURCE_DIR}/app/app_icon.cpp
  LIBS quiz
)
target_include_directories(test_pictures PRIVATE ${PROJECT_SOURCE_DIR})
