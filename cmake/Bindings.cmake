# The scripts' side: the core assembly that scripts compile against, and assemblies of C# compiled against it.

find_program(QV_MCS mcs REQUIRED)
set(QV_SCRIPT_DIR ${CMAKE_BINARY_DIR}/script)
set(QV_CORE_ASSEMBLY ${QV_SCRIPT_DIR}/UIMainResPanel.dll)
set(QV_MCS_FLAGS -nologo -noconfig -warnaserror+ -langversion:7.2 -r:System.dll -r:System.Core.dll)

set(QV_BINDINGS_DIR ${CMAKE_BINARY_DIR}/generated/bindings)

# Every script assembly depends on this target, which builds the core assembly.
add_custom_target(qv_core_assembly)

# qv_generate_bindings(folder...)
# Generates the bindings of the marked headers of the folders of src/: the library qv_bindings, which a program links to
# give scripts the client, and the core assembly.
function(qv_generate_bindings)
    file(GLOB generator CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/bindings/*.py)
    # The generator finds the header of each marked class that a binding names among all headers, not only among those
    # that the folder includes: so a header added, moved or removed anywhere generates every folder again. The list is
    # rewritten only when it changes, and the generator rewrites only the files whose text changes.
    file(GLOB_RECURSE everyHeader CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src/*.h)
    get_property(messageHeaders GLOBAL PROPERTY QV_MESSAGE_HEADERS)
    list(APPEND everyHeader ${messageHeaders})
    list(JOIN everyHeader "\n" headerList)
    set(headerIndex ${QV_BINDINGS_DIR}/headers.txt)
    file(CONFIGURE OUTPUT ${headerIndex} CONTENT "${headerList}\n")
    foreach(folder IN LISTS ARGN)
        file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
        set(outputs)
        foreach(header IN LISTS headers)
            cmake_path(GET header STEM stem)
            list(APPEND outputs ${QV_BINDINGS_DIR}/${folder}/${stem}.cpp ${QV_BINDINGS_DIR}/${folder}/${stem}.cs)
            list(APPEND cppFiles ${QV_BINDINGS_DIR}/${folder}/${stem}.cpp)
            list(APPEND csFiles ${QV_BINDINGS_DIR}/${folder}/${stem}.cs)
        endforeach()
        # The depfile names the headers of other folders that these include: a base class's change reaches them.
        add_custom_command(
            OUTPUT ${QV_BINDINGS_DIR}/${folder}/pending.txt ${outputs}
            COMMAND ${QV_PYTHON} -B tools/bindings/generate.py --root src --out ${QV_BINDINGS_DIR}
                    --include ${QV_MESSAGES_DIR} --depfile ${QV_BINDINGS_DIR}/${folder}/headers.d ${folder}
            DEPFILE ${QV_BINDINGS_DIR}/${folder}/headers.d
            DEPENDS ${headers} ${generator} ${headerIndex} qv_messages
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            COMMENT "Generating the bindings of ${folder}"
            VERBATIM)
    endforeach()
    # The message classes generated from the .proto files of src/ bind as well, each folder into messages/<folder>.
    set(messageFolders)
    foreach(header IN LISTS messageHeaders)
        file(RELATIVE_PATH relative ${QV_MESSAGES_DIR} ${header})
        cmake_path(GET relative PARENT_PATH folder)
        cmake_path(GET relative STEM stem)
        list(APPEND messageFolders ${folder})
        list(APPEND messageOutputs_${folder} ${QV_BINDINGS_DIR}/messages/${folder}/${stem}.cpp
             ${QV_BINDINGS_DIR}/messages/${folder}/${stem}.cs)
        list(APPEND messageDepends_${folder} ${header})
        list(APPEND cppFiles ${QV_BINDINGS_DIR}/messages/${folder}/${stem}.cpp)
        list(APPEND csFiles ${QV_BINDINGS_DIR}/messages/${folder}/${stem}.cs)
    endforeach()
    list(REMOVE_DUPLICATES messageFolders)
    foreach(folder IN LISTS messageFolders)
        add_custom_command(
            OUTPUT ${messageOutputs_${folder}} ${QV_BINDINGS_DIR}/messages/${folder}/pending.txt
            COMMAND ${QV_PYTHON} -B tools/bindings/generate.py --root ${QV_MESSAGES_DIR}
                    --out ${QV_BINDINGS_DIR}/messages --include ${CMAKE_SOURCE_DIR}/src ${folder}
            DEPENDS ${messageDepends_${folder}} ${generator} ${headerIndex} qv_messages
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            COMMENT "Generating the bindings of the messages of ${folder}"
            VERBATIM)
    endforeach()
    # An object library, so that the registrations before main, which nothing refers to, are linked.
    add_library(qv_bindings OBJECT ${cppFiles})
    target_link_libraries(qv_bindings PUBLIC qv_client)
    qv_use_packages(qv_bindings monosgen-2)
    target_compile_options(qv_bindings PRIVATE -Wno-unused-parameter)
    qv_build_core_assembly(SOURCES ${csFiles})
endfunction()

# Compiles the hand-written core and the generated wrappers into the core assembly, with the documentation beside it.
function(qv_build_core_assembly)
    cmake_parse_arguments(arg "" "" "SOURCES;DEPENDS" ${ARGN})
    file(GLOB core CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/runtime/managed/*.cs)
    add_custom_command(
        OUTPUT ${QV_CORE_ASSEMBLY} ${QV_SCRIPT_DIR}/UIMainResPanel.xml
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_SCRIPT_DIR}
        COMMAND ${QV_MCS} ${QV_MCS_FLAGS} -target:library -nowarn:1591,108,114 -out:${QV_CORE_ASSEMBLY}
                -doc:${QV_SCRIPT_DIR}/UIMainResPanel.xml ${core} ${arg_SOURCES}
        DEPENDS ${core} ${arg_SOURCES} ${arg_DEPENDS}
        COMMENT "Compiling the core assembly"
        VERBATIM)
    add_custom_target(qv_core_assembly_files DEPENDS ${QV_CORE_ASSEMBLY})
    add_dependencies(qv_core_assembly qv_core_assembly_files)
endfunction()

# The class Test of every test script, whose Report reaches ScriptFixture::reports.
set(QV_TEST_REPORT ${CMAKE_SOURCE_DIR}/tests/support/scripts/report.cs)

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
                ${QV_TEST_REPORT}
        DEPENDS ${arg_SOURCES} ${QV_TEST_REPORT} ${QV_CORE_ASSEMBLY} qv_core_assembly
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        COMMENT "Compiling the script assembly ${arg_NAME}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "${target}_${arg_FOLDER}_${arg_NAME}" step)
    add_custom_target(${step} DEPENDS ${output})
    add_dependencies(${target} ${step})
endfunction()
