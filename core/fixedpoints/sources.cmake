# Sources of core/fixedpoints: the fixed-point search, its plan, its enumerations in subtrees and
# its searches on 64-bit numbers and on limbs.
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/enumeration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fastsearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fixedpointcommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/limbsearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nativesearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/searchplan.cpp
)
