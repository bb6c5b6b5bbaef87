# Runs bluelight and checks how it ended: its exit code must be EXIT and its output (standard
# output and error together) must match the regular expression MATCH when one is given.
#   cmake -DBLUELIGHT=path -DARGS="--headless|--script|file" -DEXIT=1 -DMATCH=regex -P check_run.cmake
# ARGS are separated by | so they pass through one -D.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${BLUELIGHT}" ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
message("${out}")
if(NOT "${code}" STREQUAL "${EXIT}")
    message(FATAL_ERROR "bluelight exited with ${code}, not ${EXIT}")
endif()
if(DEFINED MATCH AND NOT out MATCHES "${MATCH}")
    message(FATAL_ERROR "the output does not match: ${MATCH}")
endif()
