# romaneio_soap_contract(TARGET DESCRIPTION...): generates the C++ of each SOAP contract description
# into the build tree (soapgen/<target>/<name>.h and .cpp) and adds it to TARGET, whose users can then
# include "<name>.h". The descriptions are the source of truth; the generated code is never committed.
function(romaneio_soap_contract target)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/soapgen/${target})
  foreach(_desc IN LISTS ARGN)
    get_filename_component(_abs ${_desc} ABSOLUTE)
    get_filename_component(_stem ${_desc} NAME_WE)
    set(_h ${_dir}/${_stem}.h)
    set(_cpp ${_dir}/${_stem}.cpp)
    add_custom_command(
      OUTPUT ${_h} ${_cpp}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
      COMMAND soapgen ${_abs} ${_h} ${_cpp}
      DEPENDS soapgen ${_abs}
      COMMENT "Generating SOAP contract ${_stem}"
      VERBATIM)
    set_source_files_properties(${_h} ${_cpp} PROPERTIES GENERATED ON SKIP_AUTOMOC ON SKIP_AUTOUIC ON)
    target_sources(${target} PRIVATE ${_h} ${_cpp})
  endforeach()
  target_include_directories(${target} PUBLIC ${_dir})
endfunction()
