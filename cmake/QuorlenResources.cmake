# Data that the program carries inside itself or beside itself.

# quorlen_resource(<library> <name> <file>): the bytes of <file>, turned into a
# byte array at build time, are registered under <name> in the program's
# resource registry (platform/Resources.h) before main runs. The registering
# unit is linked whole into every program that links <library>: nothing
# refers to it by name, so a plain archive would leave it out.
function(quorlen_resource library name file)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/resource_${name}.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${source} -DNAME=${name}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResource.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedResource.cmake
    COMMENT "Building ${name} into the program"
    VERBATIM)
  add_library(quorlen_resource_${name} STATIC ${source})
  target_link_libraries(quorlen_resource_${name} PRIVATE quorlen_platform)
  target_link_libraries(${library} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,quorlen_resource_${name}>")
endfunction()

# quorlen_schemas_beside(<program>): the official NF-e schema package is copied
# into the folder "Schemas" beside <program>, the components' default schema
# folder, each time the program is linked.
function(quorlen_schemas_beside program)
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUORLEN_SCHEMA_PACKAGE} $<TARGET_FILE_DIR:${program}>/Schemas
    VERBATIM)
endfunction()
