# Fails when a function of the x86-64-v3 build uses the 256-bit registers and
# never clears their upper halves (vzeroupper) before it leaves: the SSE code
# that runs next (the C library's pow and exp among it) would pay for the
# dirty upper halves at every instruction. (Which of its returns need it is
# the compiler's to judge: some return paths never touch those registers.)
foreach(object IN LISTS OBJECTS)
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${object}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${object}")
  endif()
  string(REPLACE ";" "," listing "${listing}")
  # One entry per function: the text from its label to the next.
  string(REGEX REPLACE "\n([0-9a-f]+ <[^>\n]*>:)" ";\\1" functions "${listing}")
  set(wide 0)
  foreach(function IN LISTS functions)
    if(NOT function MATCHES "^([0-9a-f]+ <([^>\n]*)>:)" OR NOT function MATCHES "%ymm")
      continue()
    endif()
    string(REGEX MATCH "^[0-9a-f]+ <([^>\n]*)>:" label "${function}")
    math(EXPR wide "${wide} + 1")
    if(NOT function MATCHES "\tvzeroupper")
      message(FATAL_ERROR "${object}: ${label} uses the 256-bit registers and never clears "
                          "their upper halves (no vzeroupper)")
    endif()
  endforeach()
  if(wide EQUAL 0)
    message(FATAL_ERROR "${object} has no function using the 256-bit registers: is it the object meant?")
  endif()
  message(STATUS "${object}: ${wide} functions use the 256-bit registers, each clears them")
endforeach()
