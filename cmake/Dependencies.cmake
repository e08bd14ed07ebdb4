find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json REQUIRED)
# Tests only: a strict XML parser to judge the settings file the game writes.
find_package(EXPAT REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
find_package(pugixml REQUIRED)

# The one interpreter of the asset generator and its tests. Debian's system
# Python by default, as pycairo comes from python3-cairo, which only it sees.
set(SHAADI_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 with pycairo, NumPy and Pillow")
