# Sources of core/iteration: the itineraries and the listing of 1000 iterates.
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/itinerary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listing.cpp
)
