# The console's processor, 32-bit little-endian MIPS, as a Linux target:
# Debian's mipsel cross compiler, its C library in /usr/mipsel-linux-gnu,
# and the libraries the simulator and the tests use (libpng, zlib, libX11,
# giflib, stb, GoogleTest) from a sysroot of Debian's mipsel packages that
# scripts/test-console unpacks, JXQ_MIPSEL_SYSROOT. Programs built here run
# under qemu-mipsel, which ctest, gtest_discover_tests and the build's own
# custom commands call as the cross-compiling emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(CMAKE_LIBRARY_ARCHITECTURE mipsel-linux-gnu)
set(CMAKE_C_COMPILER mipsel-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER mipsel-linux-gnu-g++)

set(JXQ_MIPSEL_SYSROOT "" CACHE PATH "Debian's mipsel libraries unpacked (scripts/test-console makes it)")
set(JXQ_MIPSEL_GTEST "" CACHE PATH "GoogleTest built for mipsel and installed here")
if(NOT IS_DIRECTORY "${JXQ_MIPSEL_SYSROOT}/usr/lib/mipsel-linux-gnu")
  message(FATAL_ERROR "JXQ_MIPSEL_SYSROOT (${JXQ_MIPSEL_SYSROOT}) holds no mipsel libraries; scripts/test-console makes it")
endif()
# The toolchain file is read again for every try-compile, which sees only
# the variables listed here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES JXQ_MIPSEL_SYSROOT JXQ_MIPSEL_GTEST)

set(mipsel_libraries ${JXQ_MIPSEL_SYSROOT}/usr/lib/mipsel-linux-gnu ${JXQ_MIPSEL_SYSROOT}/lib/mipsel-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/mipsel-linux-gnu ${JXQ_MIPSEL_SYSROOT} ${JXQ_MIPSEL_GTEST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config (stb) reads the sysroot's own .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${JXQ_MIPSEL_SYSROOT}/usr/lib/mipsel-linux-gnu/pkgconfig:${JXQ_MIPSEL_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${JXQ_MIPSEL_SYSROOT}")
set(ENV{PKG_CONFIG_PATH} "")

# The linker finds what the sysroot's libraries need in turn (libpng's zlib,
# libX11's libxcb) there too.
list(JOIN mipsel_libraries ":" mipsel_library_path)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${mipsel_library_path}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${mipsel_library_path}")

# qemu-mipsel with the cross compiler's C library as the target's root and
# the sysroot's libraries on the target's library path.
find_program(JXQ_QEMU_MIPSEL qemu-mipsel REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${JXQ_QEMU_MIPSEL} -L /usr/mipsel-linux-gnu -E LD_LIBRARY_PATH=${mipsel_library_path})
