# The extended type the calculations run in: long double where it is the x87 80-bit format
# (x86-64, i386), otherwise the software type over GNU MPFR, which SKYFRAME_SOFTWARE_EXTENDED
# also forces. skyframe_extended carries the choice (SKYFRAME_SOFTWARE_EXTENDED=0/1, read by
# src/calc/extended.h only), the type's sources and MPFR, which the tests use on either type.
option(SKYFRAME_SOFTWARE_EXTENDED
       "Use the software extended type (GNU MPFR) even where long double is the 80-bit format" OFF)

include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <limits>
using L = std::numeric_limits<long double>;
static_assert(L::digits == 64 && L::min_exponent == -16381 && L::max_exponent == 16384
              && L::has_denorm == std::denorm_present);
int main() { return 0; }
]] SKYFRAME_LONG_DOUBLE_IS_X87)

find_path(MPFR_INCLUDE_DIR mpfr.h REQUIRED)
find_library(MPFR_LIBRARY mpfr REQUIRED)
find_library(GMP_LIBRARY gmp REQUIRED)

if(SKYFRAME_LONG_DOUBLE_IS_X87 AND NOT SKYFRAME_SOFTWARE_EXTENDED)
    set(SKYFRAME_EXTENDED_IS_SOFTWARE 0)
    set(SKYFRAME_EXTENDED_SOURCES ${PROJECT_SOURCE_DIR}/src/calc/nativeextended.cpp)
    message(STATUS "Extended type: native long double (x87 80-bit format)")
else()
    set(SKYFRAME_EXTENDED_IS_SOFTWARE 1)
    set(SKYFRAME_EXTENDED_SOURCES ${PROJECT_SOURCE_DIR}/src/calc/softextended.cpp)
    if(SKYFRAME_LONG_DOUBLE_IS_X87)
        message(STATUS "Extended type: software (GNU MPFR, 64-bit significand), as asked")
    else()
        message(STATUS "Extended type: software (GNU MPFR, 64-bit significand): long double "
                       "is not the x87 80-bit format here")
    endif()
endif()
list(APPEND SKYFRAME_EXTENDED_SOURCES ${PROJECT_SOURCE_DIR}/src/calc/mpfrextended.cpp)

add_library(skyframe_extended INTERFACE)
target_compile_definitions(skyframe_extended
                           INTERFACE SKYFRAME_SOFTWARE_EXTENDED=${SKYFRAME_EXTENDED_IS_SOFTWARE})
target_include_directories(skyframe_extended INTERFACE ${MPFR_INCLUDE_DIR})
target_link_libraries(skyframe_extended INTERFACE ${MPFR_LIBRARY} ${GMP_LIBRARY})
