# The web build: Debian's emscripten (emcc 3.1.6), configured with its
# toolchain (tools/web/build.sh runs `emcmake cmake`). Nothing is
# downloaded: emscripten's own ports (SDL2, zlib and the like) would be, so
# none is used. What the web build links comes with emscripten (its WebGL
# and libc) or is compiled here with emcc from source:
#
#   pugixml, zlib, harfbuzz  from Debian's source packages, which
#                  tools/web/debian-sources.sh fetches through apt and
#                  unpacks: SHAADI_DEBIAN_SOURCES names their folder. The
#                  engine core uses them through the very code paths of the
#                  desktop build (property lists, the settings XML,
#                  inflating embedded particle textures); the lookbook's
#                  PNG files are deflated with it; HarfBuzz shapes the web's
#                  Devanagari, as it does SDL2_ttf's on the desktop, from a
#                  module of its own.
#   stb            Debian's libstb-dev headers (stb_image decodes PNG and
#                  JPEG, stb_image_write encodes PNG, stb_truetype draws
#                  text), compiled into the web backend.
#   nlohmann-json  Debian's headers, for the Java side's stand-in.
#
# Host headers are never put on emcc's include path wholesale (/usr/include
# holds glibc's): each library is reached through a folder of its own that
# links to it alone.
set(SHAADI_DEBIAN_SOURCES "${CMAKE_BINARY_DIR}/debian-sources" CACHE PATH
    "Folder with the unpacked Debian sources of pugixml, zlib and harfbuzz (tools/web/debian-sources.sh)")

function(shaadi_debian_source package out)
    file(GLOB found LIST_DIRECTORIES true "${SHAADI_DEBIAN_SOURCES}/${package}-*")
    list(FILTER found EXCLUDE REGEX "\\.(tar|dsc)")
    if(NOT found)
        message(FATAL_ERROR "The web build compiles ${package} from Debian's source package, "
            "which is not in ${SHAADI_DEBIAN_SOURCES}: run tools/web/debian-sources.sh "
            "${SHAADI_DEBIAN_SOURCES} (tools/web/build.sh does) or set SHAADI_DEBIAN_SOURCES.")
    endif()
    list(SORT found)
    list(GET found -1 dir)
    set(${out} ${dir} PARENT_SCOPE)
endfunction()

# A folder on the include path holding one host library's headers alone.
function(shaadi_host_headers target link_name host_dir)
    set(farm "${CMAKE_BINARY_DIR}/host-headers/${target}")
    file(MAKE_DIRECTORY "${farm}")
    if(NOT EXISTS "${host_dir}")
        message(FATAL_ERROR "${host_dir} is missing: install the Debian package that has it "
            "(tools/setup.sh lists it)")
    endif()
    file(CREATE_LINK "${host_dir}" "${farm}/${link_name}" SYMBOLIC)
    add_library(${target} INTERFACE)
    target_include_directories(${target} SYSTEM INTERFACE "${farm}")
endfunction()

shaadi_debian_source(pugixml SHAADI_PUGIXML_DIR)
add_library(shaadi_pugixml STATIC "${SHAADI_PUGIXML_DIR}/src/pugixml.cpp")
target_include_directories(shaadi_pugixml SYSTEM PUBLIC "${SHAADI_PUGIXML_DIR}/src")
add_library(pugixml::pugixml ALIAS shaadi_pugixml)

# Inflating (embedded particle textures) and deflating (the lookbook's
# pictures, written as PNG).
shaadi_debian_source(zlib SHAADI_ZLIB_DIR)
add_library(shaadi_zlib STATIC
    "${SHAADI_ZLIB_DIR}/adler32.c" "${SHAADI_ZLIB_DIR}/crc32.c" "${SHAADI_ZLIB_DIR}/inffast.c"
    "${SHAADI_ZLIB_DIR}/inflate.c" "${SHAADI_ZLIB_DIR}/inftrees.c" "${SHAADI_ZLIB_DIR}/zutil.c"
    "${SHAADI_ZLIB_DIR}/compress.c" "${SHAADI_ZLIB_DIR}/deflate.c" "${SHAADI_ZLIB_DIR}/trees.c")
target_include_directories(shaadi_zlib SYSTEM PUBLIC "${SHAADI_ZLIB_DIR}")
target_compile_definitions(shaadi_zlib PRIVATE HAVE_UNISTD_H HAVE_STDARG_H)
add_library(ZLIB::ZLIB ALIAS shaadi_zlib)

# The shaper of the web's Devanagari text (the module of its own that
# platform/web builds), as one file (HarfBuzz's own amalgamation) with its
# built-in Unicode tables and OpenType font functions and nothing else: the
# parts a game's labels never use are left out to keep the Hindi pack small;
# glyph names stay, for the tests that read the shaper's output. The page
# has one thread.
shaadi_debian_source(harfbuzz SHAADI_HARFBUZZ_DIR)
add_library(shaadi_harfbuzz STATIC "${SHAADI_HARFBUZZ_DIR}/src/harfbuzz.cc")
target_include_directories(shaadi_harfbuzz SYSTEM PUBLIC "${SHAADI_HARFBUZZ_DIR}/src")
target_compile_definitions(shaadi_harfbuzz PRIVATE
    HB_NO_MT HB_MINI HB_DISABLE_DEPRECATED HB_NDEBUG HB_NO_ATEXIT HB_NO_BUFFER_MESSAGE
    HB_NO_BUFFER_SERIALIZE HB_NO_BUFFER_VERIFY HB_NO_BITMAP HB_NO_CFF HB_NO_COLOR HB_NO_DRAW
    HB_NO_ERRNO HB_NO_FACE_COLLECT_UNICODES HB_NO_GETENV HB_NO_HINTING HB_NO_LANGUAGE_LONG
    HB_NO_LANGUAGE_PRIVATE_SUBTAG HB_NO_LAYOUT_FEATURE_PARAMS HB_NO_LAYOUT_COLLECT_GLYPHS
    HB_NO_LAYOUT_RARELY_USED HB_NO_LAYOUT_UNUSED HB_NO_MATH HB_NO_META HB_NO_METRICS HB_NO_MMAP
    HB_NO_NAME HB_NO_OPEN HB_NO_SETLOCALE HB_NO_OT_SHAPE_FRACTIONS HB_NO_STYLE
    HB_NO_SUBSET_LAYOUT HB_NO_VERTICAL HB_NO_VAR)
target_compile_options(shaadi_harfbuzz PRIVATE -fno-exceptions -fno-rtti -Oz)

shaadi_host_headers(shaadi_nlohmann_json nlohmann /usr/include/nlohmann)
add_library(nlohmann_json::nlohmann_json ALIAS shaadi_nlohmann_json)
shaadi_host_headers(shaadi_stb stb /usr/include/stb)

# A browser page has one thread: the game's main-thread queue needs no
# other. emcc compiles std::mutex and the like without -pthread.
add_library(shaadi_no_threads INTERFACE)
add_library(Threads::Threads ALIAS shaadi_no_threads)

# Where the game's pictures, sounds and particle files sit in the virtual
# file system, and the font of its text.
set(SHAADI_WEB_ASSET_ROOT "/assets")
set(SHAADI_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
    "The font the web build draws its text with (fonts-dejavu-core)")
set(SHAADI_WEB_CARD_FONTS
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf;/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf;/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf"
    CACHE STRING "The faces of the invitation's lettering (fonts-dejavu-core, fonts-dejavu-extra)")
set(SHAADI_WEB_DEVANAGARI_FONT "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf"
    CACHE FILEPATH "The font of the web build's Hindi text (fonts-noto-core), in the Hindi pack")

set(SHAADI_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 with pycairo, NumPy and Pillow")
