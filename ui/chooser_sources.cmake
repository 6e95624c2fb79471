# The drive, folder and file lists and the chooser that chains them.
target_sources(arkvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/drive_list.h
  ${CMAKE_CURRENT_LIST_DIR}/drive_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folder_list.h
  ${CMAKE_CURRENT_LIST_DIR}/folder_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_list.h
  ${CMAKE_CURRENT_LIST_DIR}/file_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folder_chooser.h
  ${CMAKE_CURRENT_LIST_DIR}/folder_chooser.cpp
)
if(WIN32)
  target_sources(arkvel_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/drives_windows.cpp)
else()
  target_sources(arkvel_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/drives_posix.cpp)
endif()
