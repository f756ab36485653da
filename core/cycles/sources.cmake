# Sources of core/cycles: the cycle searches, the cycle report and "Date et Heure".
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cyclecommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cyclesearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dateetheure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hashindex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iteratestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listecycle.cpp
)
