# Compiler, linker and tool settings that hold for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Programs sit side by side in the build folder and find their data from there.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# Exported symbols give the stacks in the log their names.
set(CMAKE_ENABLE_EXPORTS ON)
# Thin archives: a changed object does not have its whole layer copied.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# Debian's own interpreter: another one on PATH does not see Debian's modules.
set(QV_PYTHON /usr/bin/python3)

# No absolute path reaches an object file, so that checkouts share one cache.
find_program(QV_CCACHE ccache)
if(QV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${QV_CCACHE})
endif()

add_compile_options(
    -Wall -Wextra -Werror -Wno-missing-field-initializers
    -ffp-contract=off # Paths must come out as the server computes them.
)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # With optimisation, g++ 12 raises these falsely from inside std::string and std::optional.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread -Wno-use-after-free -Wno-free-nonheap-object)
endif()
add_link_options(-fuse-ld=mold)

if(QV_SANITIZERS)
    add_compile_options(-fsanitize=${QV_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QV_SANITIZERS})
endif()
if(QV_NO_SANITIZE)
    add_compile_options(-fno-sanitize=${QV_NO_SANITIZE})
endif()

if(EnableLog)
    add_compile_definitions(QV_ENABLE_LOG)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
