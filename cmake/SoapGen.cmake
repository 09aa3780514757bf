# romaneio_soap_contract(TARGET DESCRIPTION...): generates the C++ of each SOAP contract description
# into the build tree (soapgen/<target>/<name>.h and .cpp) and adds it to TARGET, whose users can then
# include "<name>.h". A description that pulls others gets one more source per pulled description
# (<name>_<pulled>.cpp), so that they compile side by side; the generation runs again when any
# description it read changes. The descriptions are the source of truth; the generated code is never committed.
function(romaneio_soap_contract target)
  foreach(_desc IN LISTS ARGN)
    get_filename_component(_stem ${_desc} NAME_WE)
    _romaneio_soap_generate(${target} ${_desc} ${_stem})
  endforeach()
endfunction()

# romaneio_soap_contract_copy(TARGET DESCRIPTION NAME UNIT NAMESPACE): generates one more copy of a
# description, as soapgen/<target>/<NAME>.h and .cpp, declared by the unit UNIT in the C++ namespace
# NAMESPACE (in place of its own unit and contract lines): for a service that two units declare alike,
# each copy with its own types.
function(romaneio_soap_contract_copy target desc name unit namespace)
  _romaneio_soap_generate(${target} ${desc} ${name} --unit=${unit} --contract=${namespace})
endfunction()

function(_romaneio_soap_generate target desc name)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/soapgen/${target})
  get_filename_component(_abs ${desc} ABSOLUTE)
  set(_h ${_dir}/${name}.h)
  set(_cpp ${_dir}/${name}.cpp)
  set(_d ${_dir}/${name}.d)
  # The pulled descriptions name the extra sources; a change to them reconfigures.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_abs})
  file(STRINGS ${_abs} _pulls REGEX "^pull[ \t]+")
  set(_parts)
  foreach(_line IN LISTS _pulls)
    string(REGEX REPLACE "^pull[ \t]+([^ \t#]+).*$" "\\1" _pulled "${_line}")
    get_filename_component(_pstem ${_pulled} NAME_WE)
    list(APPEND _parts ${_dir}/${name}_${_pstem}.cpp)
  endforeach()
  add_custom_command(
    OUTPUT ${_h} ${_cpp} ${_parts}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND soapgen ${_abs} ${_h} ${_cpp} ${_d} ${ARGN}
    DEPENDS soapgen ${_abs}
    DEPFILE ${_d}
    COMMENT "Generating SOAP contract ${name}"
    VERBATIM)
  set_source_files_properties(${_h} ${_cpp} ${_parts} PROPERTIES GENERATED ON SKIP_AUTOMOC ON SKIP_AUTOUIC ON)
  target_sources(${target} PRIVATE ${_h} ${_cpp} ${_parts})
  target_include_directories(${target} PUBLIC ${_dir})
endfunction()
