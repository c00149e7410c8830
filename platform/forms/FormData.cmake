# form_data(<target> <name> <file> [ASSETS <asset>...])
# Embeds form data <file> and the assets it names into <target>, reachable in the code through
# FORMS_DECLARE_SOURCE(<name>) / formSource_<name>() (platform/forms/FormSource.h).
function(form_data target name file)
  cmake_parse_arguments(FD "" "" "ASSETS" ${ARGN})
  get_filename_component(_file_abs ${file} ABSOLUTE)
  get_filename_component(_file_dir ${_file_abs} DIRECTORY)
  get_filename_component(_file_name ${_file_abs} NAME)
  string(MAKE_C_IDENTIFIER "fd_${target}_${name}" _sym)
  embed_file(${target} ${file} ${_sym}_text)
  set(_decls "extern const unsigned char ${_sym}_text[];\nextern const std::size_t ${_sym}_text_size;\n")
  set(_entries "")
  set(_i 0)
  foreach(_asset IN LISTS FD_ASSETS)
    get_filename_component(_asset_abs ${_asset} ABSOLUTE)
    get_filename_component(_asset_dir ${_asset_abs} DIRECTORY)
    if(_asset_dir STREQUAL _file_dir)
      get_filename_component(_asset_name ${_asset_abs} NAME)
    else()
      set(_asset_name ${_asset})
    endif()
    embed_file(${target} ${_asset} ${_sym}_a${_i})
    string(APPEND _decls "extern const unsigned char ${_sym}_a${_i}[];\nextern const std::size_t ${_sym}_a${_i}_size;\n")
    string(APPEND _entries "    {\"${_asset_name}\", {${_sym}_a${_i}, ${_sym}_a${_i}_size}},\n")
    math(EXPR _i "${_i} + 1")
  endforeach()
  if(_i EQUAL 0)
    set(_table "std::span<const platform::forms::FormAsset>{}")
  else()
    set(_table "kAssets")
    set(_entries "const platform::forms::FormAsset kAssets[] = {\n${_entries}};\n")
  endif()
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/formdata/${_sym}.cpp)
  file(GENERATE OUTPUT ${_out} CONTENT
"#include \"platform/forms/FormSource.h\"\n${_decls}namespace {\n${_entries}}\n
FORMS_DECLARE_SOURCE(${name});
const ::platform::forms::FormSource& formSource_${name}() {
    static const ::platform::forms::FormSource source{
        \"${_file_name}\",
        {reinterpret_cast<const char*>(${_sym}_text), ${_sym}_text_size},
        ${_table},
        true};
    return source;
}
")
  target_sources(${target} PRIVATE ${_out})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_file_abs})
endfunction()
