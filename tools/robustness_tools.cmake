# The soak of random use, sharing the random pupil of the random-use test, and the
# resident-memory growth over repeated use.
add_executable(soak_random_use
  ${CMAKE_CURRENT_LIST_DIR}/soak_random_use.cpp
  ${PROJECT_SOURCE_DIR}/tests/random_use/random_pupil.cpp
  ${PROJECT_SOURCE_DIR}/tests/main_window/window_driver.cpp
)
target_include_directories(soak_random_use PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(soak_random_use PRIVATE truth_tables_ui Qt::Test Qt::Widgets)

add_executable(memory_growth ${CMAKE_CURRENT_LIST_DIR}/memory_growth.cpp)
target_link_libraries(memory_growth PRIVATE truth_tables_ui Qt::Widgets)

# Preloaded into a program to list the environment variables its own code reads.
add_library(environment_reads MODULE ${CMAKE_CURRENT_LIST_DIR}/environment_reads.cpp)
target_link_libraries(environment_reads PRIVATE ${CMAKE_DL_LIBS})
