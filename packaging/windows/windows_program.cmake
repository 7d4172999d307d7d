# What makes the Windows build a Windows program: its icon (drawn by the windows' own icon
# code), its manifest and its file properties in Russian, compiled into truth-tables.exe;
# and what the installer (packaging/windows/installer.nsi) takes from the build.
# Included by app/CMakeLists.txt when building for Windows.
enable_language(RC)

# The holder named in LICENSE publishes the program, unless whoever builds it names another
# (a school's name, say): it is shown in the file properties and in Windows' list of
# installed programs.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE tt_copyright REGEX "^Copyright " LIMIT_COUNT 1 ENCODING UTF-8)
if(NOT tt_copyright MATCHES "^Copyright \\([cC]\\) [0-9, -]+ (.+)$")
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEAR HOLDER'")
endif()
set(TT_PUBLISHER "" CACHE STRING "Publisher shown in the Windows program's properties and installed-programs entry (empty: the holder named in LICENSE)")
if(NOT TT_PUBLISHER)
  set(TT_PUBLISHER "${CMAKE_MATCH_1}")
endif()
# The tests check the installed-programs entry for it.
set(TT_PUBLISHER "${TT_PUBLISHER}" PARENT_SCOPE)
set(TT_PRODUCT_NAME "Таблицы истинности")
set(TT_DESCRIPTION "Таблицы истинности — тренажёр по алгебре логики")
set(TT_EXECUTABLE truth-tables)
set(TT_WINDOWS_ICON_SIZES 16 24 32 48 64 256)

set(resources ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(TT_WINDOWS_ICON ${resources}/${TT_EXECUTABLE}.ico)
set(TT_WINDOWS_MANIFEST ${resources}/${TT_EXECUTABLE}.manifest)

# The icon tool runs on the build machine: a project of its own, built with the build
# machine's compiler and Qt from the same icon code, and built again whenever it changes.
include(ExternalProject)
set(icon_tool ${CMAKE_BINARY_DIR}/host-tools/icon/render_windows_icon)
ExternalProject_Add(windows_icon_tool
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/packaging/windows/icon
  BINARY_DIR ${CMAKE_BINARY_DIR}/host-tools/icon
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTT_WARNINGS_AS_ERRORS=${TT_WARNINGS_AS_ERRORS}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${icon_tool})
add_custom_command(OUTPUT ${TT_WINDOWS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${resources}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${icon_tool} ${TT_WINDOWS_ICON} ${TT_WINDOWS_ICON_SIZES}
  DEPENDS windows_icon_tool ${icon_tool}
  COMMENT "Drawing the Windows program's icon"
  VERBATIM)

# Texts of the version resource: a double quote is doubled in a resource string.
function(rc_text variable text)
  string(REPLACE "\"" "\"\"" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
rc_text(TT_RC_PUBLISHER "${TT_PUBLISHER}")
rc_text(TT_RC_DESCRIPTION "${TT_DESCRIPTION}")
rc_text(TT_RC_PRODUCT "${TT_PRODUCT_NAME}")
rc_text(TT_RC_COPYRIGHT "${tt_copyright}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/truth-tables.manifest.in ${TT_WINDOWS_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/truth-tables.rc.in ${resources}/${TT_EXECUTABLE}.rc @ONLY)
set_source_files_properties(${resources}/${TT_EXECUTABLE}.rc PROPERTIES
  OBJECT_DEPENDS "${TT_WINDOWS_ICON};${TT_WINDOWS_MANIFEST}")
target_sources(truth-tables PRIVATE ${resources}/${TT_EXECUTABLE}.rc)

# What the installer is built from, besides the program's folder (packaging/windows/build.sh).
# In an NSIS string, $ is written $$ and a double quote $\".
function(nsis_text variable text)
  string(REPLACE "$" "$$" text "${text}")
  string(REPLACE "\"" "$\\\"" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
nsis_text(nsis_publisher "${TT_PUBLISHER}")
nsis_text(nsis_homepage "${TT_HOMEPAGE}")
nsis_text(nsis_copyright "${tt_copyright}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/windows-package.nsh CONTENT
"; Written by CMake from the build's settings.
!define TT_VERSION \"${PROJECT_VERSION}\"
!define TT_VERSION_QUAD \"${PROJECT_VERSION}.0\"
!define TT_APP_ID \"${TT_APP_ID}\"
!define TT_PRODUCT_NAME \"${TT_PRODUCT_NAME}\"
!define TT_PUBLISHER \"${nsis_publisher}\"
!define TT_COPYRIGHT \"${nsis_copyright}\"
!define TT_HOMEPAGE \"${nsis_homepage}\"
!define TT_EXECUTABLE \"${TT_EXECUTABLE}\"
!define TT_ICON \"${TT_WINDOWS_ICON}\"
" @ONLY)
