# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the test functions of a Qt Test program, one name a line, to the file LIST.
# Usage: cmake -D PROGRAM=... -D LIST=... -P list_functions.cmake   (run by the build)
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${PROGRAM} -functions
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -functions failed (${status}):\n${errors}")
endif()

# Qt Test prints each function as "name()"; anything else on the line is not a function.
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" calls "${output}")
list(TRANSFORM calls REPLACE "\\(\\)$" "")
if(NOT calls)
    message(FATAL_ERROR "${PROGRAM} -functions listed no test function:\n${output}")
endif()
list(JOIN calls "\n" names)
file(WRITE ${LIST} "${names}\n")
