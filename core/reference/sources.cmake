# Sources of core/reference: the table of narcissistic numbers by order and its search, the full
# table from the data files, the help texts, the web links and the About box's texts.
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/abouttexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fulltable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helptexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/narcissisticcommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/narcissisticsearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/narcissistictable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weblinks.cpp
)
