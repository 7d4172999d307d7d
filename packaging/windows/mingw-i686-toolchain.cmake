# Cross-compiling for 32-bit Windows with Debian's MinGW-w64 for i686 (POSIX threads, which
# std::thread and Qt need): one program for every Windows from 7 to 11, 32- and 64-bit.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(TT_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TT_MINGW_TRIPLET}-windres)

# Libraries and headers for Windows only, never the build machine's; tools from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TT_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
