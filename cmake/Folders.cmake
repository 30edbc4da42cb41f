# The three kinds of folder: sources, tests and benchmarks. A folder's CMakeLists.txt is usually one call of these.
# Each takes every .cpp and .proto file of its folder and then visits the subfolders that have a CMakeLists.txt.

function(qv_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Sets `name` (src/engine/world gives engine_world) and `sources` for the current folder.
macro(qv_describe_folder root)
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/${root} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" name ${name})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    qv_generate_messages(${root} ${name})
endmacro()

# Links `target` privately to the pkg-config modules that follow.
function(qv_use_packages target)
    foreach(package IN LISTS ARGN)
        if(NOT TARGET PkgConfig::${package})
            pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        endif()
        target_link_libraries(${target} PRIVATE PkgConfig::${package})
    endforeach()
endfunction()

# qv_source_folder(LAYER base|engine|widgets|client [PACKAGES pkg-config-module...])
# Compiles the folder as the object library qv_src_<name> and adds it to the layer's library qv_<layer>.
function(qv_source_folder)
    cmake_parse_arguments(arg "" "LAYER" "PACKAGES" ${ARGN})
    qv_describe_folder(src)
    if(sources)
        add_library(qv_src_${name} OBJECT ${sources})
        target_link_libraries(qv_src_${name} PRIVATE qv_common)
        qv_use_packages(qv_src_${name} ${arg_PACKAGES})
        target_link_libraries(qv_${arg_LAYER} PRIVATE qv_src_${name})
    endif()
    qv_subfolders()
endfunction()

# qv_test_folder(USES library... [PACKAGES pkg-config-module...])
# Builds the program test_<name>. ctest runs each test as <name>/Suite.Test in a process of its own, so that none
# meets the singletons of another.
function(qv_test_folder)
    cmake_parse_arguments(arg "" "" "USES;PACKAGES;ENVIRONMENT" ${ARGN})
    qv_describe_folder(tests)
    add_executable(test_${name} ${sources})
    set(support qv_test_support)
    if(qv_client IN_LIST arg_USES)
        set(support qv_test_client_support)
    endif()
    target_link_libraries(test_${name} PRIVATE ${arg_USES} ${support} GTest::gmock_main)
    qv_use_packages(test_${name} ${arg_PACKAGES})
    set(properties)
    if(arg_ENVIRONMENT)
        set(properties PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    endif()
    gtest_discover_tests(test_${name} TEST_PREFIX ${name}/ DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES ${properties})
    qv_subfolders()
endfunction()

# qv_benchmark_folder(USES library... [PACKAGES pkg-config-module...])
# Builds the program bench_<name>, which the target `bench` runs.
function(qv_benchmark_folder)
    cmake_parse_arguments(arg "" "" "USES;PACKAGES" ${ARGN})
    qv_describe_folder(benchmarks)
    add_executable(bench_${name} ${sources})
    target_link_libraries(bench_${name} PRIVATE ${arg_USES} qv_benchmark_support)
    qv_use_packages(bench_${name} ${arg_PACKAGES})
    set_property(GLOBAL APPEND PROPERTY QV_BENCHMARKS bench_${name})
    qv_subfolders()
endfunction()
