# A cross-build with Debian's cross compilers and multiarch packages (SKYFRAME_CROSS_TRIPLET,
# _PROCESSOR and _EMULATOR set by the toolchain file of the architecture). The target's libraries
# and CMake packages live in /usr/lib/<triplet>, its headers in /usr/include/<triplet> and
# /usr/include, beside the build machine's own; nothing needs a sysroot of its own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${SKYFRAME_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${SKYFRAME_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SKYFRAME_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${SKYFRAME_CROSS_TRIPLET})

# Programs run at build time (moc, rcc, gzip) are the build machine's; libraries and packages
# only the target's.
set(CMAKE_FIND_ROOT_PATH /usr/${SKYFRAME_CROSS_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${SKYFRAME_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
# Qt's tools come from the build machine's Qt of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)

# ctest runs the target's programs under qemu-user with the target's own multiarch loader and C
# library (/lib/<triplet>, from libc6:<arch>, which its Qt brings). The cross toolchain's copy
# under /usr/<triplet> (-L there) hangs every thread start under Debian 12's qemu 7.2.
set(CMAKE_CROSSCOMPILING_EMULATOR ${SKYFRAME_CROSS_EMULATOR} -L /)
