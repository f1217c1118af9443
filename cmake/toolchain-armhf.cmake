# Cross-building for 32-bit ARM (armhf: Raspberry Pi OS and Debian's armhf, ARMv7 with hard float)
# on a Debian PC with Debian's multiarch packages (tools/deps.sh cross-armhf).
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake
set(SKYFRAME_CROSS_TRIPLET arm-linux-gnueabihf)
set(SKYFRAME_CROSS_PROCESSOR arm)
set(SKYFRAME_CROSS_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-debian-cross.cmake)
