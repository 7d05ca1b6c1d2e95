# add_wayland_client(TARGET SOURCE PROTOCOL_XML): a client program of one C file on a Wayland
# protocol, whose client code wayland-scanner makes from the XML. The tests and the benchmark
# share their clients; a client already defined is kept. Needs WAYLAND_SCANNER and the imported
# target PkgConfig::WAYLAND_CLIENT.
enable_language(C)
function(add_wayland_client target source xml)
    if(TARGET ${target})
        return()
    endif()
    get_filename_component(protocol ${xml} NAME_WE)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
    add_custom_command(
        OUTPUT ${generated}/${protocol}-client-protocol.h ${generated}/${protocol}-protocol.c
        COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
        COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${generated}/${protocol}-client-protocol.h
        COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${generated}/${protocol}-protocol.c
        DEPENDS ${xml}
        COMMENT "Generating the client code of ${protocol}")
    add_executable(${target} ${source} ${generated}/${protocol}-protocol.c)
    target_include_directories(${target} PRIVATE ${generated})
    target_link_libraries(${target} PRIVATE PkgConfig::WAYLAND_CLIENT project_options)
endfunction()
