# Message classes, generated from .proto files. Those of src/a/b.proto are included as "a/b.proto.h".

find_program(QV_PROTOC protoc REQUIRED)
set(QV_MESSAGES_DIR ${CMAKE_BINARY_DIR}/generated/messages)

# Every generated header of src/. Any source may include one, so they are all made before anything is compiled.
add_custom_target(qv_messages)

# Adds to `sources` the classes of the current folder's .proto files, which are named from `root` (src or tests).
function(qv_generate_messages root name)
    file(GLOB schemas CONFIGURE_DEPENDS *.proto)
    list(REMOVE_ITEM schemas ${CMAKE_SOURCE_DIR}/src/base/message/options.proto)
    if(NOT schemas)
        return()
    endif()

    foreach(schema IN LISTS schemas)
        file(RELATIVE_PATH schemaName ${CMAKE_SOURCE_DIR}/${root} ${schema})
        list(APPEND schemaNames ${schemaName})
        list(APPEND generatedHeaders ${QV_MESSAGES_DIR}/${schemaName}.h)
        list(APPEND generatedSources ${QV_MESSAGES_DIR}/${schemaName}.cpp)
    endforeach()

    file(GLOB generator ${CMAKE_SOURCE_DIR}/tools/messages/*.py)
    add_custom_command(
        OUTPUT ${generatedHeaders} ${generatedSources}
        COMMAND ${QV_PYTHON} -B tools/messages/generate.py --protoc ${QV_PROTOC} --root ${root} --root src
                --out ${QV_MESSAGES_DIR} ${schemaNames}
        DEPENDS ${schemas} ${generator}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        COMMENT "Generating the messages of ${name}"
        VERBATIM)

    if(root STREQUAL src)
        add_custom_target(qv_messages_${name} DEPENDS ${generatedHeaders})
        add_dependencies(qv_messages qv_messages_${name})
        set_property(GLOBAL APPEND PROPERTY QV_MESSAGE_HEADERS ${generatedHeaders})
    endif()
    set(sources ${sources} ${generatedSources} PARENT_SCOPE)
endfunction()
