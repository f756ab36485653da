# Sources of core/common: what every command shares (the window it talks to, shared texts, the
# task pool, the timing of long commands, the box of a command that an exception stopped, the
# zero pages of the searches' large tables, and the files: the code page, result and data files
# over the one unit that calls the system).
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/codepage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commandfault.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datafile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fileerror.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resultfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/systemfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taskpool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timing.cpp
)
