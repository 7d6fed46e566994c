# SPDX-License-Identifier: GPL-3.0-or-later
# Includes name their folder from the top of the sources ("model/accrual.h",
# "tests/support/model/recordingruntime.h"). Putting the top folder itself on the include path would let
# every target reach every folder, so each target gets a folder of its own in the build tree that
# holds one link, under the folder's path, to its sources.

# Makes TARGET's source folder reachable by its path from the top of the sources, and by nothing
# else; SCOPE is PUBLIC for a library, INTERFACE for a header-only one.
function(praxel_include_folder target scope)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${CMAKE_CURRENT_BINARY_DIR}/include)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()
