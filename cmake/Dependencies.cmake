find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json REQUIRED)
# Tests only: a strict XML parser to judge the settings file the game writes.
find_package(EXPAT REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
find_package(pugixml REQUIRED)

find_program(SHAADI_PYTHON /usr/bin/python3 NO_DEFAULT_PATH)
if(NOT SHAADI_PYTHON)
    set(SHAADI_PYTHON /usr/bin/python3)
endif()
