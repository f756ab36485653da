# Sources of core/digits: digit counts, silhouettes, the silhouette lists and counts.
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/digitcommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/digitcount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/silhouettecount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/silhouettelist.cpp
)
