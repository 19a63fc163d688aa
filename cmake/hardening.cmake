# Debian's hardening of programs, as dpkg-buildflags gives it with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all, for every target of ours made after this file
# is included (the programs, their libraries, the tests and benchmarks): the Debian
# package packs the programs of the build folder as they are.
#   -fstack-protector-strong      a guard value on the stack of each function with an
#                                 array or a local whose address is taken
#   -D_FORTIFY_SOURCE=2           glibc's checked string, memory and output functions
#   -Wformat -Werror=format-security   no printf-like call with a format from data
#   -Wl,-z,relro -Wl,-z,now       every symbol bound at start, the tables of addresses
#                                 then read-only
#   position independence         every executable a PIE (-pie) at a random address
# and the two that Debian's newer dpkg adds where the compiler has them for the target:
#   -fstack-clash-protection      the stack grows page by page, never past its guard page
#   -fcf-protection (x86), -mbranch-protection=standard (arm64)
#                                 marks on the targets of indirect jumps and calls
#
# Only in CMake's optimised build types: Debug has no optimiser, which the checked
# functions need to know the sizes of objects; a type of one's own (None, as Debian's
# packaging builds) has the packager's flags as given. A target whose PGW_SANITIZED
# property is set is left out: the sanitizers check its memory in their own way.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(pgw_hardening_compile -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wformat
    -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection -mbranch-protection=standard)
  string(MAKE_C_IDENTIFIER "PGW_COMPILER_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    list(APPEND pgw_hardening_compile ${flag})
  endif()
endforeach()

set(pgw_hardened
    "$<AND:$<CONFIG:Release,RelWithDebInfo,MinSizeRel>,$<NOT:$<BOOL:$<TARGET_PROPERTY:PGW_SANITIZED>>>>")
add_compile_options("$<${pgw_hardened}:${pgw_hardening_compile}>")
add_link_options("$<${pgw_hardened}:LINKER:-z,relro,-z,now>")

# A PIE in every build type (Debian's compilers make one by default anyway). What uses
# Qt is compiled with -fPIC after CMake's -fPIE, as Qt asks; a PIE takes that code too.
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
