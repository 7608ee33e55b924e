# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads variant, so that
# std::thread and std::mutex work) and links statically, so that the .exe needs only DLLs that
# come with Windows:
#   scripts/build-windows-deps
#   cmake -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The libraries are the ones scripts/build-windows-deps builds. Their prefix is, in this order:
# -DCOLUMN_SUMMARY_WINDOWS_DEPS_PREFIX=DIR, the environment variable of the same name, or the
# "current" link that the script leaves in its cache folder ($COLUMN_SUMMARY_WINDOWS_DEPS, else
# ${XDG_CACHE_HOME:-$HOME/.cache}/column-summary/windows-deps).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_cs_host x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_cs_host}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_cs_host}-g++-posix)
set(CMAKE_RC_COMPILER ${_cs_host}-windres)

if(NOT COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX AND DEFINED ENV{COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX})
    set(COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX "$ENV{COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX}")
endif()
if(NOT COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX)
    if(DEFINED ENV{COLUMN_SUMMARY_WINDOWS_DEPS})
        set(_cs_cache "$ENV{COLUMN_SUMMARY_WINDOWS_DEPS}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(_cs_cache "$ENV{XDG_CACHE_HOME}/column-summary/windows-deps")
    else()
        set(_cs_cache "$ENV{HOME}/.cache/column-summary/windows-deps")
    endif()
    # Resolved once so that a later run of the script cannot switch libraries under a build tree.
    get_filename_component(COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX "${_cs_cache}/current" REALPATH)
endif()
if(NOT EXISTS "${COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX}/lib/pkgconfig")
    message(FATAL_ERROR "No Windows libraries in '${COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX}': "
                        "run scripts/build-windows-deps first")
endif()
set(COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX "${COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX}"
    CACHE PATH "Prefix of the Windows libraries built by scripts/build-windows-deps")
# try_compile projects read this file again without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX)

# The deps prefix first: it holds a static-only copy of zlib, while the mingw-w64 folder also has
# zlib's DLL import library.
set(CMAKE_FIND_ROOT_PATH "${COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX}" /usr/${_cs_host})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the deps prefix, never the build machine's Linux .pc files; --static adds
# each library's private dependencies, which a static link needs.
set(ENV{PKG_CONFIG_LIBDIR} "${COLUMN_SUMMARY_WINDOWS_DEPS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
set(PKG_CONFIG_ARGN --static)

# libgcc, libstdc++ and winpthread would otherwise be DLLs that Windows does not have.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Lets ctest and test discovery run the .exe files, where Wine is installed.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(_cs_wine NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
    if(_cs_wine)
        set(CMAKE_CROSSCOMPILING_EMULATOR "${_cs_wine}")
    endif()
endif()
