# Runs one test executable with VELORIN_ISA=ISA, so that every computation goes through that
# instruction set's kernels: cmake -DISA=avx2 -DPROBE=<velorin-cli> -DTEST=<test> -P runwithisa.cmake.
# velorin-cli, asked for one T_k with that set, says whether this processor runs it; when it does
# not, the test is skipped with its message, and CTest lists it among the tests not run.
execute_process(COMMAND ${CMAKE_COMMAND} -E env VELORIN_ISA=${ISA} ${PROBE} tk 3 12
                RESULT_VARIABLE probe OUTPUT_QUIET ERROR_VARIABLE refusal)
if(NOT probe EQUAL 0)
  string(STRIP "${refusal}" refusal)
  message("Not run with VELORIN_ISA=${ISA}: ${refusal}")
  return()
endif()
message("Run with VELORIN_ISA=${ISA}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env VELORIN_ISA=${ISA} ${TEST} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST} failed with VELORIN_ISA=${ISA} (${result})")
endif()
