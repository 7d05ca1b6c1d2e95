# The hardening a distribution builds its packages with: a position-independent executable,
# fortified libc calls, stack protection, control-flow protection where the compiler has it for
# the target, and a read-only relocation table bound at start-up. The release preset turns it
# on; _FORTIFY_SOURCE needs the optimiser, so debug builds go without.
option(HARDENING "Build with the hardening flags of distribution packages" OFF)
if(HARDENING)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
    target_compile_options(project_options INTERFACE
        -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
        -Werror=format-security)
    include(CheckCXXCompilerFlag)
    check_cxx_compiler_flag(-fcf-protection HAVE_CF_PROTECTION)
    if(HAVE_CF_PROTECTION)
        target_compile_options(project_options INTERFACE -fcf-protection)
        # The linker marks the executable as protected only when every object it takes is
        # marked, and the C library's start-up objects are not: every object of ours is, so the
        # mark is asked for.
        include(CheckLinkerFlag)
        check_linker_flag(CXX "LINKER:-z,ibt,-z,shstk" HAVE_CF_PROTECTION_MARK)
        if(HAVE_CF_PROTECTION_MARK)
            target_link_options(project_options INTERFACE LINKER:-z,ibt,-z,shstk)
        endif()
    endif()
    target_link_options(project_options INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
