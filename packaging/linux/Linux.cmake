# The Linux desktop's part of an installation (desktop entry, icons, AppStream metainfo, manual
# pages) and the Debian package's own files and fields. Included by packaging/CMakeLists.txt.
set(linux_source ${CMAKE_CURRENT_LIST_DIR})
set(linux_build ${CMAKE_CURRENT_BINARY_DIR}/linux)

# The id of the desktop entry, the icon and the metainfo: a reverse domain name that stays the
# same from release to release. Set it to the laboratory's own domain.
set(ORIN_APP_ID "org.example.orin_zk" CACHE STRING
    "Reverse-domain id of the desktop entry, icon and AppStream metainfo")

# The newest changelog entry is the release: it must name this version, and it gives the
# release date and the package's maintainer.
file(STRINGS ${linux_source}/changelog changelog_lines)
list(GET changelog_lines 0 release_line)
if(NOT release_line MATCHES "^${ORIN_PACKAGE_NAME} \\(([^)]+)\\) ")
    message(FATAL_ERROR "packaging/linux/changelog: the first line names no version")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/linux/changelog: its newest entry is version ${CMAKE_MATCH_1}; "
                        "add one for ${PROJECT_VERSION}")
endif()
set(month_numbers Jan 01 Feb 02 Mar 03 Apr 04 May 05 Jun 06 Jul 07 Aug 08 Sep 09 Oct 10 Nov 11
    Dec 12)
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(ORIN_MAINTAINER ${CMAKE_MATCH_1})
        set(day ${CMAKE_MATCH_2})
        set(month_name ${CMAKE_MATCH_3})
        set(year ${CMAKE_MATCH_4})
        if(day MATCHES "^[0-9]$")
            set(day 0${day})
        endif()
        list(FIND month_numbers ${month_name} month)
        math(EXPR month "${month} + 1")
        list(GET month_numbers ${month} month)
        set(ORIN_RELEASE_DATE "${year}-${month}-${day}")
        break()
    endif()
endforeach()
if(NOT ORIN_RELEASE_DATE)
    message(FATAL_ERROR "packaging/linux/changelog: the newest entry has no sign-off line")
endif()

configure_file(${linux_source}/station.desktop.in ${linux_build}/${ORIN_APP_ID}.desktop @ONLY)
# The researcher's window has an entry and an icon of its own.
configure_file(${linux_source}/results.desktop.in ${linux_build}/${ORIN_APP_ID}.results.desktop
               @ONLY)
configure_file(${linux_source}/station.metainfo.xml.in
               ${linux_build}/${ORIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${linux_build}/${ORIN_APP_ID}.desktop ${linux_build}/${ORIN_APP_ID}.results.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux_build}/${ORIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The program icon at each size made of it, into the hicolor theme's folder for that size
# (read from the picture's own header).
file(GLOB icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/program*.png)
foreach(icon IN LISTS icons)
    file(READ ${icon} width OFFSET 16 LIMIT 4 HEX)
    math(EXPR width "0x${width}")
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${width}x${width}/apps
            RENAME ${ORIN_APP_ID}.png)
endforeach()
file(GLOB results_icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/results-*.png)
foreach(icon IN LISTS results_icons)
    file(READ ${icon} width OFFSET 16 LIMIT 4 HEX)
    math(EXPR width "0x${width}")
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${width}x${width}/apps
            RENAME ${ORIN_APP_ID}.results.png)
endforeach()

# Manual pages and the changelog, compressed as Debian wants them (gzip -9, no time stamp).
set(compressed)
foreach(page ORINMotiv orin-operator orin-collect orin-results)
    configure_file(${linux_source}/man/${page}.1.in ${linux_build}/${page}.1 @ONLY)
    list(APPEND compressed ${linux_build}/${page}.1)
endforeach()
configure_file(${linux_source}/changelog ${linux_build}/changelog COPYONLY)
list(APPEND compressed ${linux_build}/changelog)
set(gzipped)
foreach(file IN LISTS compressed)
    add_custom_command(OUTPUT ${file}.gz COMMAND gzip -9nf -k ${file} DEPENDS ${file} VERBATIM)
    list(APPEND gzipped ${file}.gz)
endforeach()
add_custom_target(linux_docs ALL DEPENDS ${gzipped})
foreach(page ORINMotiv orin-operator orin-collect orin-results)
    install(FILES ${linux_build}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${linux_build}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian's copyright file, in its machine-readable form, made of LICENSE.
# ORIN_COPYRIGHT (the top CMakeLists.txt) is its copyright line.
string(FIND "${orin_license}" "Permission is hereby granted" start)
string(SUBSTRING "${orin_license}" ${start} -1 license_text)
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " ORIN_LICENSE_TEXT "${license_text}")
configure_file(${linux_source}/copyright.in ${linux_build}/copyright @ONLY)
install(FILES ${linux_build}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

configure_file(${linux_source}/postrm.in ${linux_build}/postrm @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ORIN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the station's fixed layout is drawn for (screen/FontSetup): metric-compatible
# families, and DejaVu for every Cyrillic glyph.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
# The summary above becomes the first line; CPack indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "One maximised window walks a respondent through a fixed questionnaire of four
parts on how the content of his or her work bears on motivation, on numbered
scales of 7, 5 and 3 points. The station computes seven scale scores from the
36 answers and writes one plain-text report per respondent.

The package holds the station (ORINMotiv), orin-operator, which sets the
operator's sign-in, orin-collect, which turns a folder of reports into one
table for analysis, and orin-results, which does the same in a window.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${linux_build}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
