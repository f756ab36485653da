# Sources of core/cycles: the cycle searches, the cycle report and "Date et Heure".
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cyclecommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cyclesearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dateetheure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hashindex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iteratestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listecycle.cpp
)

# The census of every cycle of T_k: the map of digit multisets, its marks and its two passes.
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/census.cpp
  ${CMAKE_CURRENT_LIST_DIR}/censusbits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/censusimages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/censusmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/censussum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/censuswalks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rankcursor.cpp
)
