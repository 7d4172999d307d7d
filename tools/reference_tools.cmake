# Writes the reference pictures and windows to PNG files for looking at them.
add_executable(render_reference ${CMAKE_CURRENT_LIST_DIR}/render_reference.cpp)
target_link_libraries(render_reference PRIVATE reference)
