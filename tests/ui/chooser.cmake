# The drive, folder and file lists and their chaining.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(folder_chooser_tests ${CMAKE_CURRENT_LIST_DIR}/folder_chooser_test.cpp)
target_link_libraries(folder_chooser_tests PRIVATE arkvel_ui Qt6::Test GTest::gtest)
gtest_discover_tests(folder_chooser_tests DISCOVERY_MODE PRE_TEST)

# Timing of the file list on a large folder, run by hand (not a test):
#   build/bin/file_list_bench [count] [folder]
add_executable(file_list_bench ${PROJECT_SOURCE_DIR}/bench/file_list_bench.cpp)
target_link_libraries(file_list_bench PRIVATE arkvel_ui)
