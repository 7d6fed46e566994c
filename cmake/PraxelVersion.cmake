# SPDX-License-Identifier: GPL-3.0-or-later
# The version is written once, in debian/changelog, which an administrator's new version begins
# with: the programs, the manual pages and the AppStream entry take theirs from its entries, so a
# package can never say one version and show another. Read before project(), which takes it.
#
# Sets PRAXEL_VERSION (the newest entry's), PRAXEL_DATE (its day, YYYY-MM-DD) and
# PRAXEL_RELEASES (every entry as an AppStream <release>, newest first).
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_lines ENCODING UTF-8)

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(PRAXEL_VERSION "")
set(PRAXEL_RELEASES "")
set(entry_version "")
set(entry_text "")
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^praxel \\(([^)]+)\\) ")
        set(entry_version ${CMAKE_MATCH_1})
        set(entry_text "")
        if(NOT PRAXEL_VERSION)
            set(PRAXEL_VERSION ${entry_version})
        endif()
    elseif(line MATCHES "^  \\* (.*)$")
        # One change a paragraph; its wrapped lines join the paragraph.
        string(APPEND entry_text "\n        <p>${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.*)$")
        string(APPEND entry_text " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        math(EXPR day "${CMAKE_MATCH_1}")
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1")
        foreach(number day month)
            if(${number} LESS 10)
                set(${number} 0${${number}})
            endif()
        endforeach()
        set(date ${CMAKE_MATCH_3}-${month}-${day})
        if(NOT PRAXEL_DATE)
            set(PRAXEL_DATE ${date})
        endif()
        string(REPLACE "&" "&amp;" entry_text "${entry_text}")
        string(REPLACE "<" "&lt;" entry_text "${entry_text}")
        string(REPLACE ">" "&gt;" entry_text "${entry_text}")
        string(REPLACE "\n        &lt;p&gt;" "</p>\n        <p>" entry_text "${entry_text}")
        string(REGEX REPLACE "^</p>\n" "" entry_text "${entry_text}")
        string(APPEND PRAXEL_RELEASES
            "    <release version=\"${entry_version}\" date=\"${date}\">\n"
            "      <description>\n${entry_text}</p>\n      </description>\n"
            "    </release>\n")
    endif()
endforeach()
# CMake's project() takes up to four numbers; Debian's versions may hold more (1.0.1~rc1), which
# the project does not use.
if(NOT PRAXEL_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$" OR NOT PRAXEL_DATE)
    message(FATAL_ERROR "debian/changelog's newest entry gives no version of numbers and dots "
        "with a date: \"${PRAXEL_VERSION}\" \"${PRAXEL_DATE}\"")
endif()
string(STRIP "${PRAXEL_RELEASES}" PRAXEL_RELEASES)
unset(changelog)
unset(changelog_lines)
