# The scripts' side: the core assembly that scripts compile against, and assemblies of C# compiled against it.

find_program(QV_MCS mcs REQUIRED)
set(QV_SCRIPT_DIR ${CMAKE_BINARY_DIR}/script)
set(QV_CORE_ASSEMBLY ${QV_SCRIPT_DIR}/UIMainResPanel.dll)
set(QV_MCS_FLAGS -nologo -noconfig -warnaserror+ -langversion:7 -r:System.dll -r:System.Core.dll)

# Every script assembly depends on this target, which builds the core assembly.
add_custom_target(qv_core_assembly)

# Compiles the hand-written core and the generated wrappers into the core assembly, with the documentation beside it.
function(qv_build_core_assembly)
    cmake_parse_arguments(arg "" "" "SOURCES;DEPENDS" ${ARGN})
    file(GLOB core CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/runtime/managed/*.cs)
    add_custom_command(
        OUTPUT ${QV_CORE_ASSEMBLY} ${QV_SCRIPT_DIR}/UIMainResPanel.xml
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_SCRIPT_DIR}
        COMMAND ${QV_MCS} ${QV_MCS_FLAGS} -target:library -nowarn:1591 -out:${QV_CORE_ASSEMBLY}
                -doc:${QV_SCRIPT_DIR}/UIMainResPanel.xml ${core} ${arg_SOURCES}
        DEPENDS ${core} ${arg_SOURCES} ${arg_DEPENDS}
        COMMENT "Compiling the core assembly"
        VERBATIM)
    add_custom_target(qv_core_assembly_files DEPENDS ${QV_CORE_ASSEMBLY})
    add_dependencies(qv_core_assembly qv_core_assembly_files)
endfunction()

# qv_script_assembly(target NAME name [FOLDER folder] SOURCES file.cs...)
# Compiles C# against the core assembly into script/tests/[folder/]<name>.dll, which `target` needs. The name is the
# assembly's own; two folders can hold two versions of one assembly.
function(qv_script_assembly target)
    cmake_parse_arguments(arg "" "NAME;FOLDER" "SOURCES" ${ARGN})
    set(output ${QV_SCRIPT_DIR}/tests/${arg_FOLDER}/${arg_NAME}.dll)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_SCRIPT_DIR}/tests/${arg_FOLDER}
        COMMAND ${QV_MCS} ${QV_MCS_FLAGS} -target:library -r:${QV_CORE_ASSEMBLY} -out:${output} ${arg_SOURCES}
        DEPENDS ${arg_SOURCES} ${QV_CORE_ASSEMBLY} qv_core_assembly
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        COMMENT "Compiling the script assembly ${arg_NAME}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "${target}_${arg_FOLDER}_${arg_NAME}" step)
    add_custom_target(${step} DEPENDS ${output})
    add_dependencies(${target} ${step})
endfunction()
