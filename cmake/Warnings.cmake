# Warnings for our own targets; third-party headers come in as system headers.
function(shaadi_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(SHAADI_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(SHAADI_SANITIZE)
    # float-cast-overflow is not part of "undefined": a float too large for
    # the integer it is converted to (1e30 read from a file) must fail too.
    set(SHAADI_SAN_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_compile_options(${SHAADI_SAN_FLAGS})
    add_link_options(${SHAADI_SAN_FLAGS})
    # The sanitizers' options: the environment of the programs ctest starts
    # itself, and compiled into the test programs (tests/test_main.cpp).
    # intercept_tls_get_addr=0: the leak checker's own record of the blocks
    # of thread-local storage that libraries loaded at run time (Mesa's GL
    # driver) get from __tls_get_addr read a bogus entry under Debian 12's
    # glibc ("DTLS 13 at 0x1f30-0x1800003032" with verbosity=1), and its
    # tracer died reading it ("Tracer caught signal 11") in whichever test
    # the memory layout of the moment put it. The blocks are still scanned
    # without that record: glibc allocates them with malloc, reached from
    # the thread's own storage, which is scanned.
    set(SHAADI_ASAN_OPTIONS
        "detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0")
    # The one option the game needs for its leak check to run at all, for
    # the game started by the tests as a player would start it (tests/
    # test_main.cpp puts it in their environment, nothing of the tests' own
    # lists).
    set(SHAADI_CHILD_ASAN_OPTIONS "intercept_tls_get_addr=0")
    # Leaks inside system libraries (Mesa, fontconfig) are not ours to fix.
    set(SHAADI_LSAN_OPTIONS "suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
    set(SHAADI_UBSAN_OPTIONS "print_stacktrace=1:halt_on_error=1")
    set(SHAADI_SAN_ENV "ASAN_OPTIONS=${SHAADI_ASAN_OPTIONS}" "LSAN_OPTIONS=${SHAADI_LSAN_OPTIONS}"
        "UBSAN_OPTIONS=${SHAADI_UBSAN_OPTIONS}")
else()
    set(SHAADI_SAN_ENV "")
endif()
