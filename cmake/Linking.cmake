# A shared library's calls to its own functions are bound when it is linked, not looked up in
# every loaded library at start-up (or at each control library's load). Data keeps the normal
# binding, so that a variable, a function's static or a type's identity stays one copy across
# all the libraries of a process.
add_link_options(
  "$<$<OR:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY>>:LINKER:-Bsymbolic-functions>")
