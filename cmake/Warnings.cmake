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
    set(SHAADI_ASAN_OPTIONS "detect_leaks=1:abort_on_error=0:strict_string_checks=1")
    # Leaks inside system libraries (Mesa, fontconfig) are not ours to fix.
    set(SHAADI_LSAN_OPTIONS "suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
    set(SHAADI_UBSAN_OPTIONS "print_stacktrace=1:halt_on_error=1")
    set(SHAADI_SAN_ENV "ASAN_OPTIONS=${SHAADI_ASAN_OPTIONS}" "LSAN_OPTIONS=${SHAADI_LSAN_OPTIONS}"
        "UBSAN_OPTIONS=${SHAADI_UBSAN_OPTIONS}")
else()
    set(SHAADI_SAN_ENV "")
endif()
