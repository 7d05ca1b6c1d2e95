# The hardening a distribution builds its packages with: a position-independent executable,
# fortified libc calls, stack protection, and a read-only relocation table bound at start-up.
# The release preset turns it on; _FORTIFY_SOURCE needs the optimiser, so debug builds go without.
option(HARDENING "Build with the hardening flags of distribution packages" OFF)
if(HARDENING)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
    target_compile_options(project_options INTERFACE
        -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
        -Werror=format-security)
    target_link_options(project_options INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
