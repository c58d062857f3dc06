# Debian's hardening for every target, the set `dpkg-buildflags` gives on
# Debian 12 with DEB_BUILD_MAINT_OPTIONS=hardening=+all, plus position-
# independent executables, which its compiler makes by default and which are
# asked for here so that other compilers make them too:
#   -fstack-protector-strong -Wformat -Werror=format-security,
#   -D_FORTIFY_SOURCE=2, -Wl,-z,relro -Wl,-z,now, PIE.
# _FORTIFY_SOURCE needs optimisation (at -O0 glibc 2.36 warns and checks
# nothing), and the sanitizers intercept the plain string and memory
# functions, which fortified calls would go around; so the sanitize and fuzz
# builds, and unoptimised ones, go without it.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
if(NOT HUEWRIGHT_SANITIZE)
    # Undefined first, for a compiler that already defines another level.
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
