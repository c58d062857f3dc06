# huewright_include_root(<target> <folder>): lets <target>, and whatever links
# it, include the headers of <folder> (a path from the project's root, such as
# ui/placement) as "<folder>/name.h", and no other folder of the project's.
#
# Each library gets a folder of its own in the build tree holding one link,
# <folder>, to its sources; that folder is the library's only include
# directory. A header is then found only through a library the includer links,
# so an include that crosses the arrows between the libraries fails to build.
function(huewright_include_root target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
