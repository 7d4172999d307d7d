# Measures what naming the controls for screen readers adds to start-up.
add_executable(accessible_names_cost ${CMAKE_CURRENT_LIST_DIR}/accessible_names_cost.cpp)
target_link_libraries(accessible_names_cost PRIVATE truth_tables_ui Qt::Test)
