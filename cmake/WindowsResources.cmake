# orin_windows_resources(<target> ICON <name> DESCRIPTION <English> DESCRIPTION_RU <Russian>)
# Gives a Windows executable its icon (resources/icons/<name>.ico), an application manifest
# (cmake/ProgramManifest.xml.in) and a version resource in Russian and English whose version is
# the project's (project(VERSION) in the top CMakeLists.txt). Does nothing elsewhere.
set(ORIN_RC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/ProgramResources.rc.in)
set(ORIN_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/ProgramManifest.xml.in)

# The four numbers of a Windows version (missing parts count as 0), with commas for the
# resource and dots for the manifest and the installer.
set(numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
            ${PROJECT_VERSION_TWEAK})
set(ORIN_WINDOWS_VERSION "")
foreach(i RANGE 0 3)
    list(LENGTH numbers count)
    set(part 0)
    if(i LESS count)
        list(GET numbers ${i} part)
    endif()
    if(part STREQUAL "")
        set(part 0)
    endif()
    list(APPEND ORIN_WINDOWS_VERSION ${part})
endforeach()
list(JOIN ORIN_WINDOWS_VERSION "." ORIN_WINDOWS_VERSION)

function(orin_windows_resources target)
    if(NOT WIN32)
        return()
    endif()
    cmake_parse_arguments(R "" "ICON;DESCRIPTION;DESCRIPTION_RU" "" ${ARGN})
    if(NOT R_ICON OR NOT R_DESCRIPTION OR NOT R_DESCRIPTION_RU)
        message(FATAL_ERROR "orin_windows_resources(${target}): ICON, DESCRIPTION and DESCRIPTION_RU")
    endif()
    string(REPLACE "." "," ORIN_RC_NUMBERS ${ORIN_WINDOWS_VERSION})
    set(ORIN_RC_DOTTED ${ORIN_WINDOWS_VERSION})
    set(ORIN_RC_VERSION ${PROJECT_VERSION})
    set(ORIN_RC_DESCRIPTION "${R_DESCRIPTION}")
    set(ORIN_RC_DESCRIPTION_RU "${R_DESCRIPTION_RU}")
    set(ORIN_RC_NAME "${target}")
    set(ORIN_RC_FILENAME "${target}.exe")
    set(ORIN_RC_ICON "${PROJECT_SOURCE_DIR}/resources/icons/${R_ICON}.ico")
    set(ORIN_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${ORIN_MANIFEST_TEMPLATE} ${ORIN_RC_MANIFEST} @ONLY)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${ORIN_RC_TEMPLATE} ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    # windres reads the icon and the manifest by name: a change to them rebuilds the resource.
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ORIN_RC_ICON};${ORIN_RC_MANIFEST}")
endfunction()
