# Sources of core/fixedpoints: the fixed-point search, its enumerations and candidate tests.
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/enumeration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fastsearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fixedpointcommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/limbsearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nativesearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/searchplan.cpp
)
