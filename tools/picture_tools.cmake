# Renders the expression pictures and the icon to PNG files and times the drawing.
# The main window's library is not needed for that: the two drawing files are compiled in;
# the platform library chooses their font's family.
add_executable(render_expressions
  ${CMAKE_CURRENT_SOURCE_DIR}/render_expressions.cpp
  ${PROJECT_SOURCE_DIR}/app/expression_picture.cpp
  ${PROJECT_SOURCE_DIR}/app/app_icon.cpp
)
target_include_directories(render_expressions PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(render_expressions PRIVATE quiz platform Qt::Widgets)
