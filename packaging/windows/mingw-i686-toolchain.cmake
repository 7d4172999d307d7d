# Cross-compiling for 32-bit Windows: the 64-bit toolchain file with Debian's i686 MinGW-w64
# (POSIX threads, which std::thread and Qt need) in its place.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
set(CMAKE_SYSTEM_PROCESSOR x86)

list(REMOVE_ITEM CMAKE_FIND_ROOT_PATH /usr/${TT_MINGW_TRIPLET})
set(TT_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TT_MINGW_TRIPLET}-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TT_MINGW_TRIPLET})
