# Sources of core/cycles: the cycle searches, the cycle report and the timing of long commands.
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/timing.cpp
)
