# Cross-building for 64-bit ARM (arm64: a Raspberry Pi 3, 4 or 5 with a 64-bit system) on a
# Debian PC with Debian's multiarch packages (tools/deps.sh cross-arm64): the arm64 libraries
# beside the PC's own, Qt's host tools (moc, rcc) from the PC's Qt, the tests run by qemu-user.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake
set(SKYFRAME_CROSS_TRIPLET aarch64-linux-gnu)
set(SKYFRAME_CROSS_PROCESSOR aarch64)
set(SKYFRAME_CROSS_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-debian-cross.cmake)
