# Sources of core/arith: decimal number strings, the number layer of limbs that every sum and
# carry of the core goes through, the digit histogram of a text, the wide kernels chosen at run
# time, the power field's reading and T_k.
target_sources(velorin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/decimal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/digithistogram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/digitpower.cpp
  ${CMAKE_CURRENT_LIST_DIR}/isa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/limbs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbertext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerfieldmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refusal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transformcommand.cpp
)
