# Sources of core/common: what every command shares (the window it talks to, shared texts,
# result and data files, the timing of long commands).
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/taskpool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timing.cpp
)
target_sources(velorin_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/textfile.cpp)
target_sources(velorin_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/linereader.cpp)
